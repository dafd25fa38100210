// Deleting classes keeps the standard class and moves the pictures' classes; new regions take
// the first free name and give every picture the first class.
#include <gtest/gtest.h>

#include "sampleeditor/editor_state.h"
#include "test_support.h"

namespace stich {
namespace {

using namespace stich::testing;

class ClassRegionEdit : public World {
 protected:
  // A set of `classes` classes, two regions (region 0 and one more) and pictures whose class
  // in both regions is given by `classOf` (index from 0, -1 none).
  void build(EditorState& state, int32_t classes, const std::vector<int32_t>& classOf) {
    state.StartUp("");
    while (state.ClassCount() < classes) state.NewClass();
    state.NewRegion(0, 0, 20, 20);
    for (size_t k = 0; k < classOf.size(); ++k) {
      state.AddPicture("/bilder", std::to_string(k) + ".bmp");
      state.SetPictureClass(static_cast<int32_t>(k) + 1, 0, classOf[k]);
      state.SetPictureClass(static_cast<int32_t>(k) + 1, 1, classOf[k]);
    }
  }
};

// The standard class is the class the user chose, whichever class goes before or after it; when
// it goes itself, the class after it (after the last: the first) takes the mark and the deleted
// class's pictures. Classes are Klasse1 .. KlasseN; "-" is a picture without a class.
TEST_F(ClassRegionEdit, DeletingAClassKeepsTheStandardClassTheUserChose) {
  struct Case {
    const char* what;
    int32_t classes, stdClass, deleted;  // positions from 1
    const char* stdAfter;
    std::vector<int32_t> before;          // class indices from 0, -1 none
    std::vector<std::string> after;       // the class of each picture afterwards
  };
  const std::vector<Case> cases = {
      {"a class before the standard class", 4, 3, 2, "Klasse3", {0, 1, 2, 3, -1},
       {"Klasse1", "Klasse3", "Klasse3", "Klasse4", "-"}},
      {"the first class, the last standard", 3, 3, 1, "Klasse3", {0, 1, 2}, {"Klasse3", "Klasse2", "Klasse3"}},
      {"a class after the standard class", 3, 1, 3, "Klasse1", {2, 0, 1}, {"Klasse1", "Klasse1", "Klasse2"}},
      {"the standard class, the last", 3, 3, 3, "Klasse1", {2, 1, 0}, {"Klasse1", "Klasse2", "Klasse1"}},
      {"the standard class in the middle", 4, 3, 3, "Klasse4", {0, 1, 2, 3}, {"Klasse1", "Klasse2", "Klasse4", "Klasse4"}},
      {"the standard class, the first", 3, 1, 1, "Klasse2", {0, 1, 2, -1}, {"Klasse2", "Klasse2", "Klasse3", "-"}},
      {"down to one class", 2, 2, 1, "Klasse2", {0, 1, -1}, {"Klasse2", "Klasse2", "-"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EditorState state(program());
    build(state, c.classes, c.before);
    state.SetStdClass(c.stdClass, false);
    state.m_Saved = true;
    ASSERT_TRUE(state.DeleteClass(c.deleted));
    EXPECT_FALSE(state.m_Saved);
    ASSERT_EQ(state.ClassCount(), c.classes - 1);
    EXPECT_EQ(state.Class(state.StdClass() + 1).Name, c.stdAfter);
    for (size_t k = 0; k < c.after.size(); ++k) {
      const std::vector<int32_t>& classes = state.Items()[k + 1].ClassPerROI;
      EXPECT_EQ(classes[0], classes[1]) << "picture " << k + 1;
      EXPECT_EQ(classes[1] < 0 ? "-" : state.Class(classes[1] + 1).Name, c.after[k]) << "picture " << k + 1;
    }
    // A picture added now gets the standard class.
    state.AddPicture("/bilder", "neu.bmp");
    EXPECT_EQ(state.Items().back().ClassPerROI, (std::vector<int32_t>{state.StdClass(), state.StdClass()}));
  }
}

TEST_F(ClassRegionEdit, TheLastClassStays) {
  EditorState state(program());
  build(state, 1, {0});
  state.m_Saved = true;
  EXPECT_FALSE(state.DeleteClass(1));
  EXPECT_EQ(state.ClassCount(), 1);
  EXPECT_TRUE(state.m_Saved);
}

TEST_F(ClassRegionEdit, NewRegionsTakeTheFirstFreeNameAndTheFirstClass) {
  EditorState state(program());
  build(state, 2, {1});
  state.SetStdClass(2, false);
  EXPECT_EQ(state.Region(1).Name, "Bereich1");
  EXPECT_EQ(state.NewRegion(5, 6, 50, 30), 2);
  EXPECT_EQ(state.Region(2).Name, "Bereich2");
  EXPECT_EQ(state.Region(2).dX, 50);
  EXPECT_EQ(state.Items()[0].ClassPerROI, (std::vector<int32_t>{0, 0, 0}));
  EXPECT_EQ(state.Items()[1].ClassPerROI, (std::vector<int32_t>{1, 1, 0}));
  // With Bereich1 gone, the one region left is Bereich2, so the next is Bereich3.
  state.DeleteRegion(1);
  EXPECT_EQ(state.NewRegion(0, 0, 20, 20), 2);
  EXPECT_EQ(state.Region(2).Name, "Bereich3");
  // A picture added now is in the standard class in every region.
  state.AddPicture("/bilder", "neu.bmp");
  EXPECT_EQ(state.Items()[2].ClassPerROI, (std::vector<int32_t>{1, 1, 1}));
}

}  // namespace
}  // namespace stich
