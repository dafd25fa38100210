// Every change of what a save writes marks the set as changed; a step that changes nothing does not.
#include <gtest/gtest.h>

#include <functional>

#include "sampleeditor/editor_state.h"
#include "test_support.h"

namespace stich {
namespace {

using namespace stich::testing;

class Changes : public World {
 protected:
  // A saved set of two classes, two regions and two pictures.
  void loadSaved(EditorState& state) {
    picture(pictures() + "a.bmp");
    picture(pictures() + "b.bmp");
    writeFile(sets() + "S.zks",
              "[Common]\r\nClasses=2\r\nROIs=2\r\nItems=2\r\n[Class1]\r\nName=A\r\n[Class2]\r\nName=B\r\n"
              "[ROI1]\r\nName=R\r\n[Items]\r\n1=.\\Picture\\a.bmp\r\n2=.\\Picture\\b.bmp\r\n");
    state.StartUp(sets() + "S.zks");
    ASSERT_TRUE(state.m_Saved);
  }
};

TEST_F(Changes, EveryChangeMarksTheSetChanged) {
  struct Case {
    const char* what;
    std::function<void(EditorState&)> change;
  };
  const std::vector<Case> cases = {
      {"class assignment", [](EditorState& s) { s.SetPictureClass(2, 1, 1); }},
      {"class renamed", [](EditorState& s) { EXPECT_TRUE(s.RenameClass(1, "Apfel")); }},
      {"class description", [](EditorState& s) { s.SetClassDescription(2, "rund"); }},
      {"region renamed", [](EditorState& s) { EXPECT_TRUE(s.RenameRegion(1, "Mitte")); }},
      {"region description", [](EditorState& s) { s.SetRegionDescription(1, "oben"); }},
      {"region moved", [](EditorState& s) { s.SetRegionRect(1, 1, 2, 30, 30); }},
      {"region deleted", [](EditorState& s) { s.DeleteRegion(1); }},
      {"standard class", [](EditorState& s) { s.SetStdClass(2, false); }},
      {"standard class for all", [](EditorState& s) { s.SetStdClass(1, true); }},
      {"double selection", [](EditorState& s) { s.SetDoubleSelection(true); }},
      {"picture folder", [](EditorState& s) { s.SetPictureFolder(1, "/anderswo"); }},
      {"picture added", [](EditorState& s) { s.AddPicture("/bilder", "c.bmp"); }},
      {"picture removed", [](EditorState& s) { s.RemovePictures({2}); }},
      {"class added", [](EditorState& s) { s.NewClass(); }},
  };
  for (const Case& c : cases) {
    EditorState state(program());
    loadSaved(state);
    c.change(state);
    EXPECT_FALSE(state.m_Saved) << c.what;
  }
}

TEST_F(Changes, StepsThatChangeNothingKeepTheSetSaved) {
  EditorState state(program());
  loadSaved(state);
  state.SetPictureClass(1, 0, -1);
  EXPECT_TRUE(state.RenameClass(1, "A"));
  state.SetClassDescription(1, "");
  state.SetRegionRect(1, 0, 0, 30, 30);
  state.SetStdClass(1, false);
  state.RemovePictures({0, 3});
  EXPECT_TRUE(state.m_Saved);
}

TEST_F(Changes, NamesStayUniqueAndRegionsLeaveTheirClassesBehind) {
  EditorState state(program());
  loadSaved(state);
  EXPECT_FALSE(state.RenameClass(2, "a"));
  EXPECT_EQ(state.Class(2).Name, "B");
  EXPECT_TRUE(state.RenameClass(1, "a"));  // its own name in another case
  state.SetPictureClass(1, 1, 1);
  state.DeleteRegion(1);
  EXPECT_EQ(state.RegionCount(), 1);
  EXPECT_EQ(state.Items()[0].ClassPerROI.size(), 1u);
  EXPECT_EQ(state.Items()[1].ClassPerROI, std::vector<int32_t>{-1});
  EXPECT_EQ(state.ShownRegion, 0);
  EXPECT_EQ(state.NewClass(), 3);
  EXPECT_EQ(state.Class(3).Name, "Klasse3");
}

}  // namespace
}  // namespace stich
