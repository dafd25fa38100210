// Loading set files into the editor state, and the pictures loading does not find.
#include <gtest/gtest.h>

#include <array>

#include "platform/testing/messagebox_recorder.h"
#include "sampleeditor/editor_state.h"
#include "sampleeditor/texts.h"
#include "test_support.h"

namespace stich {
namespace {

using namespace stich::testing;
using plat::testing::MessageBoxRecorder;

std::vector<int32_t> classesOf(const EditorState& s, int32_t k) { return s.Items()[k].ClassPerROI; }

class Loading : public World {
 protected:
  // The pictures of obst.zks: two in the picture folder, one in a folder beside the data folder.
  void obstPictures() {
    picture(pictures() + "a.bmp");
    picture(pictures() + "b.bmp");
    picture(root_.path() + "/Extern/c.bmp");
  }
  std::string obst() {
    writeFile(sets() + "Obst.zks", fixture("obst.zks"));
    return sets() + "Obst.zks";
  }
  ScriptedView view_;
  EditorState state_{program(), &view_};
};

TEST_F(Loading, ASetFileFillsEveryListOfTheState) {
  obstPictures();
  const std::string file = obst();
  state_.StartUp("");
  EXPECT_EQ(state_.LoadFile(file), 0);

  ASSERT_EQ(state_.ClassCount(), 2);
  EXPECT_EQ(state_.Class(1).Name, "Äpfel");
  EXPECT_EQ(state_.Class(1).Description, "rund\r\nund rot");
  EXPECT_EQ(state_.StdClass(), 1);
  EXPECT_TRUE(state_.DoubleSelection());
  ASSERT_EQ(state_.RegionCount(), 2);
  EXPECT_EQ(state_.Region(1).Name, "Mitte");
  EXPECT_EQ((std::array{state_.Region(1).X, state_.Region(1).Y, state_.Region(1).dX, state_.Region(1).dY}),
            (std::array{10, 20, 30, 40}));
  ASSERT_EQ(state_.PictureCount(), 3);
  EXPECT_EQ(state_.ItemPath(1), pictures() + "a.bmp");
  EXPECT_EQ(state_.Picture(3).Folder, root_.path() + "/Extern");
  EXPECT_EQ(classesOf(state_, 1), (std::vector<int32_t>{0, 1}));
  EXPECT_EQ(classesOf(state_, 3), (std::vector<int32_t>{-1, 0}));  // 0 in the file: no class
  EXPECT_EQ(state_.ShownClass(3, 0), 1);                            // shown as the first class
  EXPECT_EQ(view_.shown, std::vector<int32_t>{1});
  EXPECT_EQ(view_.dialogs, 0);
  EXPECT_EQ(state_.cboSets.Text, "Obst");
  EXPECT_EQ(state_.m_CurSet, "Obst");
  EXPECT_EQ(state_.m_CurSetIndex, 0);
  EXPECT_TRUE(state_.m_Saved);
}

TEST_F(Loading, MissingKeysTakeTheirDefaults) {
  picture(pictures() + "a.bmp");
  writeFile(sets() + "sparse.zks", fixture("sparse.zks"));
  EXPECT_EQ(state_.LoadFile(sets() + "sparse.zks"), 0);

  EXPECT_EQ(state_.Class(1).Name, "Klasse1");
  EXPECT_EQ(state_.Class(1).Description, "erste");
  EXPECT_EQ(state_.Class(2).Name, "Klasse2");
  EXPECT_EQ(state_.StdClass(), 0);
  EXPECT_FALSE(state_.DoubleSelection());
  const RegionEntry& r = state_.Region(1);
  EXPECT_EQ(r.Name, "Bereich1");
  EXPECT_EQ((std::array{r.X, r.Y, r.dX, r.dY}), (std::array{0, 0, 30, 30}));
  // " items = 2 " counts, the second [Common] does not; "\..." and ".\..." name the same file
  ASSERT_EQ(state_.PictureCount(), 2);
  EXPECT_EQ(state_.ItemPath(1), state_.ItemPath(2));
  EXPECT_EQ(classesOf(state_, 1), (std::vector<int32_t>{-1, -1}));  // a stored 0, a missing key
  EXPECT_EQ(classesOf(state_, 2), (std::vector<int32_t>{-1, -1}));
}

TEST_F(Loading, AFileThatIsNotThereGivesANewSetAndANameWithoutNameIsRefused) {
  state_.StartUp("");
  EXPECT_EQ(state_.LoadFile(sets() + "Nichts.zks"), 0);
  EXPECT_EQ(state_.ClassCount(), 1);
  EXPECT_EQ(state_.Class(1).Name, "Klasse1");
  EXPECT_EQ(state_.RegionCount(), 1);
  EXPECT_EQ(state_.PictureCount(), 0);
  EXPECT_EQ(state_.cboSets.Text, "");  // a set without pictures does not name the box

  obstPictures();
  state_.LoadFile(obst());
  EXPECT_EQ(state_.LoadFile(sets() + ".zks"), kExitCancelled);
  EXPECT_EQ(state_.PictureCount(), 3);
}

// A file that cannot be read, or holds no set at all, is reported and the set in work stays as
// it was, never half of the file.
TEST_F(Loading, AFileThatCannotBeReadIsReportedAndKeepsTheCurrentSet) {
  obstPictures();
  std::string good = fixture("obst.zks");
  state_.StartUp("");
  ASSERT_EQ(state_.LoadFile(obst()), 0);
  state_.NewClass();  // unsaved work
  const std::string readError = "Fehler beim lesen der Datei \"Kaputt.zks\".";
  const std::string noSet = readError + "\r\nDie Datei enthält keine Stichprobe.";
  std::string noise(4096, '\0');
  for (size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<char>((i * 2654435761u) >> 13);
  struct Case {
    const char* from;
    const char* to;
    const std::string& message;
  };
  // Counts beyond what the file can hold are refused before anything is made for them; random
  // bytes and a picture hold no [Common].
  for (const Case& c : {Case{"dY=40", "dY=vierzig", readError}, Case{"StdClass=2", "StdClass=3", readError},
                        Case{"\r\n3=1\r\n", "\r\n3=x\r\n", readError}, Case{"ROIs=2", "ROIs=-1", readError},
                        Case{"ROIs=2", "ROIs=2000000000", readError}, Case{"Items=3", "Items=2147483647", readError},
                        Case{"Classes=2", "Classes=1000000", readError}, Case{"Items=3", "Items=300", readError},
                        Case{"", "noise", noSet}, Case{"", "BM", noSet}}) {
    std::string bad = good;
    if (std::string(c.from).empty())
      bad = std::string(c.to) == "noise" ? noise : std::string("BM\x36\0\0\0\0\0\0\0", 10);
    else
      bad.replace(bad.find(c.from), std::string(c.from).size(), c.to);
    writeFile(sets() + "Kaputt.zks", bad);
    MessageBoxRecorder boxes;
    EXPECT_EQ(state_.LoadFile(sets() + "Kaputt.zks"), kNotRead) << c.to;
    ASSERT_EQ(boxes.boxes.size(), 1u) << c.to;
    EXPECT_EQ(boxes.boxes[0].text, c.message) << c.to;
    EXPECT_EQ(boxes.boxes[0].caption, kCaption);
    EXPECT_EQ(state_.PictureCount(), 3) << c.to;
    EXPECT_EQ(state_.ClassCount(), 3) << c.to;
    EXPECT_EQ(state_.RegionCount(), 2) << c.to;
    EXPECT_FALSE(state_.m_Saved) << c.to;
    EXPECT_EQ(state_.m_SetFile, sets() + "Obst.zks") << c.to;
    EXPECT_EQ(state_.cboSets.Text, "Obst") << c.to;
  }
}

TEST_F(Loading, MissingPicturesGoThroughTheDialog) {
  picture(pictures() + "a.bmp");  // b.bmp and c.bmp are missing
  std::vector<MissingPicture> listed;
  view_.missingFiles = [&](EditorState& s) {
    listed = s.Missing();
    return kExitRemove;
  };
  EXPECT_EQ(state_.LoadFile(obst()), kExitRemove);
  ASSERT_EQ(listed.size(), 2u);
  EXPECT_EQ(listed[0].Index, 2);
  EXPECT_EQ(listed[0].Location, ".\\Picture\\b.bmp");
  EXPECT_EQ(listed[1].Location, "..\\Extern\\c.bmp");
  ASSERT_EQ(state_.PictureCount(), 1);  // the found one keeps its classes
  EXPECT_EQ(state_.Picture(1).File, "a.bmp");
  EXPECT_EQ(classesOf(state_, 1), (std::vector<int32_t>{0, 1}));
  EXPECT_FALSE(state_.m_Saved);
  EXPECT_EQ(state_.cboSets.Text, "Obst");
}

TEST_F(Loading, PicturesFoundInAnotherFolderAreKeptThereAndMarkTheSetChanged) {
  picture(pictures() + "a.bmp");
  const std::string elsewhere = root_.path() + "/Neu";
  picture(elsewhere + "/b.bmp");
  picture(elsewhere + "/c.bmp");
  view_.missingFiles = [&](EditorState& s) {
    for (MissingPicture m : std::vector<MissingPicture>(s.Missing())) {
      s.SetPictureFolder(m.Index, elsewhere);
      s.RemoveMissing(m.Index);
    }
    return kExitAllFound;
  };
  EXPECT_EQ(state_.LoadFile(obst()), kExitAllFound);
  EXPECT_EQ(state_.PictureCount(), 3);
  EXPECT_EQ(state_.ItemPath(2), elsewhere + "/b.bmp");
  EXPECT_EQ(view_.shown, (std::vector<int32_t>{1, 1}));  // after loading, and the found set
  EXPECT_FALSE(state_.m_Saved);
}

TEST_F(Loading, ACancelledDialogAnswersCancelled) {
  picture(pictures() + "a.bmp");
  EXPECT_EQ(state_.LoadFile(obst()), kExitCancelled);
  EXPECT_EQ(view_.dialogs, 1);
  EXPECT_EQ(state_.cboSets.Text, "");
  EXPECT_TRUE(state_.Missing().empty());
}

}  // namespace
}  // namespace stich
