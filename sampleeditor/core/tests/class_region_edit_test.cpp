// Deleting classes moves the pictures' classes and the standard class; new regions take the
// first free name and give every picture the first class.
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

TEST_F(ClassRegionEdit, DeletingAClassMovesTheStandardClassAndThePictures) {
  struct Case {
    const char* what;
    int32_t classes, stdClass, deleted;
    int32_t stdAfter;
    std::vector<int32_t> before, after;
  };
  const std::vector<Case> cases = {
      // The standard class keeps its index, so the former class 4 becomes standard; pictures of
      // class 2 go to the standard class 3, which is index 1 afterwards.
      {"middle class", 4, 2, 2, 2, {0, 1, 2, 3, -1}, {0, 1, 1, 2, -1}},
      {"first class, standard last", 3, 2, 1, 0, {0, 1, 2}, {0, 0, 1}},
      {"standard class that is the last", 3, 2, 3, 0, {2, 1, 0}, {0, 1, 0}},
      {"down to one class", 2, 1, 1, 0, {0, 1, -1}, {0, 0, -1}},
  };
  for (const Case& c : cases) {
    EditorState state(program());
    build(state, c.classes, c.before);
    state.SetStdClass(c.stdClass + 1, false);
    ASSERT_TRUE(state.DeleteClass(c.deleted)) << c.what;
    EXPECT_EQ(state.ClassCount(), c.classes - 1) << c.what;
    EXPECT_EQ(state.StdClass(), c.stdAfter) << c.what;
    for (size_t k = 0; k < c.after.size(); ++k)
      EXPECT_EQ(state.Items()[k + 1].ClassPerROI, (std::vector<int32_t>{c.after[k], c.after[k]}))
          << c.what << ", picture " << k + 1;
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
