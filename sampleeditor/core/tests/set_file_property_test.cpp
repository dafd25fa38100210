// The set file's writer and reader over every kind of text and number the editor can hold: what
// a save writes reads back unchanged, or the save is refused and the old file stays byte for byte.
#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <climits>
#include <functional>
#include <cstdint>
#include <string>
#include <vector>

#include "norvalis/testing/user_values.h"
#include "platform/testing/messagebox_recorder.h"
#include "sampleeditor/editor_state.h"
#include "sampleeditor/texts.h"
#include "test_support.h"

namespace stich {
namespace {

using namespace stich::testing;

// Characters of every kind the file treats apart: the marks of its line-break codec, blanks,
// tabs, quotes, CR and LF, brackets and "=" and ";" of its lines, and Windows-1252's own beyond
// ASCII; with `all`, NUL and characters it cannot hold as well (Latin Extended, an emoji, a
// control of the C1 range).
rc::Gen<uint32_t> character(bool all) {
  const auto held = rc::gen::weightedOneOf<uint32_t>(
      {{6, rc::gen::inRange<uint32_t>(0x20, 0x7F)},
       {3, rc::gen::element<uint32_t>(' ', '\t', '"', '\'', '\r', '\n', '|', 'n', 'r', 'l', '[', ']', '=', ';', '\\')},
       {1, rc::gen::element<uint32_t>(0xE4, 0xDF, 0x20AC, 0x2030, 0x152, 0xA0, 0xFF)}});
  if (!all) return held;
  return rc::gen::weightedOneOf<uint32_t>({{8, held}, {1, rc::gen::element<uint32_t>(0, 0x141, 0x1F600, 0x81, 0x3B1)}});
}

rc::Gen<std::string> textOf(bool all) {
  const auto one = rc::gen::map(character(all), norvalis::testing::utf8Of);
  // With `all`, the shared generators' hard characters too: every control character, combining
  // marks and bytes that are no UTF-8.
  const auto piece = all ? rc::gen::weightedOneOf<std::string>(
                               {{8, one}, {1, rc::gen::elementOf(norvalis::testing::hardCharacters())}})
                         : one;
  const auto longText = rc::gen::mapcat(rc::gen::inRange<size_t>(300, 3000), [piece](size_t n) {
    return rc::gen::container<std::vector<std::string>>(n, piece);
  });
  return rc::gen::map(rc::gen::weightedOneOf<std::vector<std::string>>(
                          {{4, rc::gen::container<std::vector<std::string>>(piece)}, {1, longText}}),
                      norvalis::testing::joined);
}

// Mostly texts the file can hold, so that most saves go through and are read back.
rc::Gen<std::string> text() { return rc::gen::weightedOneOf<std::string>({{4, textOf(false)}, {1, textOf(true)}}); }

rc::Gen<int32_t> coordinate() { return norvalis::testing::genExtremeInt<int32_t>(); }

struct SetTexts {
  std::string className, classDescription, regionName, regionDescription;
  int32_t x, y, dx, dy;
  std::string pictureName = "eins.bmp";  // a file of the picture folder
};

// A file name the picture chooser lists: no "/" and no NUL, not hidden (a leading "."), within the
// 255 bytes a name may have.
rc::Gen<std::string> fileName() {
  return rc::gen::map(text(), [](std::string s) {
    std::erase(s, '/');
    std::erase(s, '\0');
    if (s.size() > 240) s.resize(240);
    while (!s.empty() && (static_cast<unsigned char>(s.back()) & 0xC0) == 0x80) s.pop_back();
    if (!s.empty() && static_cast<unsigned char>(s.back()) >= 0xC0) s.pop_back();
    return "p" + s + ".bmp";
  });
}

// Each check of saveAndRead: RC_ASSERT in the property, EXPECT_TRUE in the table of cases found.
#define SET_CHECK(condition) check_((condition), #condition)

class SetProperty : public World {
 protected:
  std::function<void(bool, const char*)> check_ = [](bool ok, const char* what) {
    if (!ok) RC_FAIL(what);
  };

  // Saves a set of one picture, the class and the region over an old file; true when it was
  // saved and reads back as it was, false when it was refused with the old file kept.
  void saveAndRead(const SetTexts& t) {
    const std::string old = "[Common]\r\nalt\r\n";
    writeFile(sets() + "P.zks", old);
    picture(pictures() + t.pictureName);
    ScriptedView view;
    EditorState state(program(), &view);
    SET_CHECK(state.StartUp(""));
    state.AddPicture(pictures(), t.pictureName);
    const int32_t c = state.NewClass();
    const bool classNamed = state.RenameClass(c, t.className);
    state.SetClassDescription(c, t.classDescription);
    const int32_t r = state.NewRegion(t.x, t.y, t.dx, t.dy);
    const bool regionNamed = state.RenameRegion(r, t.regionName);
    state.SetRegionDescription(r, t.regionDescription);
    plat::testing::MessageBoxRecorder boxes(plat::IDOK);
    if (!state.SaveSet("P")) {
      SET_CHECK(readFile(sets() + "P.zks") == old);
      SET_CHECK(boxes.boxes.size() == 1u);
      return;
    }
    EditorState back(program(), &view);
    SET_CHECK(back.StartUp(""));
    SET_CHECK(back.LoadFile(sets() + "P.zks") == 0);
    SET_CHECK(back.ClassCount() == 2);
    SET_CHECK(back.RegionCount() == 2);
    // An empty name is stored as nothing, which reads as the numbered default.
    const auto name = [](bool named, const std::string& given, const std::string& def) {
      return !named ? def : given.empty() ? def : given;
    };
    SET_CHECK(back.Class(c).Name == name(classNamed, t.className, "Klasse2"));
    SET_CHECK(back.Class(c).Description == t.classDescription);
    SET_CHECK(back.Region(r).Name == name(regionNamed, t.regionName, "Bereich1"));
    SET_CHECK(back.Region(r).Description == t.regionDescription);
    SET_CHECK(back.Region(r).X == t.x);
    SET_CHECK(back.Region(r).Y == t.y);
    SET_CHECK(back.Region(r).dX == t.dx);
    SET_CHECK(back.Region(r).dY == t.dy);
    SET_CHECK(back.ItemPath(1) == pictures() + t.pictureName);
  }
};

RC_GTEST_FIXTURE_PROP(SetProperty, NamesDescriptionsAndRectanglesReadBackOrTheSaveIsRefused, ()) {
  saveAndRead({*text(), *text(), *text(), *text(), *coordinate(), *coordinate(), *coordinate(), *coordinate(),
               *fileName()});
}

// Cases that failed once, kept as rows.
TEST_F(SetProperty, CasesFoundBefore) {
  const SetTexts rows[] = {
      {" Autos", "", "Bereich1", "", 0, 0, 30, 30},                 // trimmed to "Autos"
      {" ", "", "Bereich1", "", 0, 0, 30, 30},                      // read as the default "Klasse2"
      {"a\nb", "c\rd", "e\r\nf", "\n", 0, 0, 30, 30},              // lone breaks came back as CR LF
      {"Größe €", "\"zitiert\"", "x", "|n||r|l", INT32_MIN, INT32_MAX, -1, 0},
      {"K", "", "R", "", 0, 0, 30, 30, "p\\.bmp"},  // read back as the file "." of a folder "p"
  };
  check_ = [](bool ok, const char* what) { EXPECT_TRUE(ok) << what; };
  for (const SetTexts& t : rows) {
    SCOPED_TRACE(t.className);
    saveAndRead(t);
  }
}

}  // namespace
}  // namespace stich
