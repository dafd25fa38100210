// The list of sets and switching between them.
#include <gtest/gtest.h>

#include "platform/testing/messagebox_recorder.h"
#include "sampleeditor/editor_state.h"
#include "sampleeditor/texts.h"
#include "test_support.h"

namespace stich {
namespace {

using namespace stich::testing;
using plat::testing::MessageBoxRecorder;

// Two sets, "Apfel" (picture a.bmp) and "birne" (picture b.bmp), and a file that is no set.
class Switching : public World {
 protected:
  Switching() {
    picture(pictures() + "a.bmp");
    picture(pictures() + "b.bmp");
    writeSet("birne", "b.bmp");
    writeSet("Apfel", "a.bmp");
    writeFile(sets() + "notiz.txt", "");
  }
  void writeSet(const std::string& name, const std::string& file) {
    writeFile(sets() + name + ".zks",
              "[Common]\r\nClasses=1\r\nROIs=1\r\nItems=1\r\n[Items]\r\n1=.\\Picture\\" + file + "\r\n");
  }
  std::string shownPicture() const { return state_.PictureCount() > 0 ? state_.Picture(1).File : ""; }
  ScriptedView view_;
  EditorState state_{program(), &view_};
};

TEST_F(Switching, TheSetsOfTheSetsFolderAreListedSorted) {
  ASSERT_TRUE(state_.StartUp(""));
  EXPECT_EQ(state_.m_SetNames, (std::vector<std::string>{"", "Apfel", "birne"}));
  EXPECT_EQ(state_.cboSets.List, (std::vector<std::string>{"Apfel", "birne"}));
  EXPECT_EQ(state_.cboSets.Text, "");
}

TEST_F(Switching, ChoosingASetLoadsItAndRecordsIt) {
  state_.StartUp(sets() + "Apfel.zks");
  EXPECT_EQ(state_.m_CurSet, "Apfel");
  state_.cboSets_Click(1);
  EXPECT_EQ(shownPicture(), "b.bmp");
  EXPECT_EQ(state_.m_CurSet, "birne");
  EXPECT_EQ(state_.m_CurSetIndex, 1);
  EXPECT_TRUE(state_.m_Saved);
}

TEST_F(Switching, UnsavedChangesAreOfferedForSavingFirst) {
  state_.StartUp(sets() + "Apfel.zks");
  state_.SetPictureClass(1, 0, 0);
  MessageBoxRecorder boxes;  // the first button: Yes
  state_.cboSets_Click(1);
  ASSERT_EQ(boxes.texts().size(), 1u);  // the set's own file is saved over without a question
  EXPECT_EQ(boxes.boxes[0].text, "Änderungen in  \"Apfel.zks\" speichern?");
  EXPECT_EQ(boxes.boxes[0].flags, unsigned{plat::MB_YESNO | plat::MB_ICONQUESTION});
  EXPECT_EQ(shownPicture(), "b.bmp");
  EXPECT_NE(readFile(sets() + "Apfel.zks").find("\r\n1=1\r\n"), std::string::npos);  // saved
}

TEST_F(Switching, AFailedSaveKeepsThePreviousSetAndItsEntry) {
  state_.StartUp(sets() + "Apfel.zks");
  state_.cboSets.ListIndex = -1;  // the user emptied the name box
  state_.cboSets.Text.clear();
  state_.cboSets_Change();
  state_.SetPictureClass(1, 0, 0);
  MessageBoxRecorder boxes(plat::IDYES);
  state_.cboSets_Click(1);
  EXPECT_EQ(boxes.texts(), (std::vector<std::string>{SaveChangesInQuestion(""), kNoSetName}));
  EXPECT_EQ(shownPicture(), "a.bmp");
  EXPECT_EQ(state_.cboSets.ListIndex, -1);
  EXPECT_EQ(state_.cboSets.Text, "");
}

TEST_F(Switching, ACancelledLoadBringsThePreviousSetBack) {
  state_.StartUp(sets() + "Apfel.zks");
  writeSet("birne", "fehlt.bmp");
  state_.cboSets_Click(1);
  EXPECT_EQ(view_.dialogs, 1);
  EXPECT_EQ(shownPicture(), "a.bmp");
  EXPECT_EQ(state_.cboSets.ListIndex, 0);
  EXPECT_EQ(state_.m_CurSet, "Apfel");
}

// The previous set was read again from the sets folder: a new set (no name, no file) was lost
// and the cancelled set's pictures stayed in its place. It comes back from memory now, with its
// unsaved changes.
TEST_F(Switching, ACancelledLoadBringsBackANewSetWithItsChanges) {
  ASSERT_TRUE(state_.StartUp(""));
  state_.AddPicture(pictures(), "a.bmp");
  state_.SetPictureClass(1, 0, -1);
  writeSet("birne", "fehlt.bmp");
  MessageBoxRecorder boxes(plat::IDNO);  // the changes are not saved
  state_.cboSets_Click(1);
  EXPECT_EQ(boxes.texts(), std::vector<std::string>{SaveChangesInQuestion("")});
  EXPECT_EQ(view_.dialogs, 1);
  ASSERT_EQ(state_.PictureCount(), 1);
  EXPECT_EQ(shownPicture(), "a.bmp");
  EXPECT_EQ(state_.Items()[1].ClassPerROI, std::vector<int32_t>{-1});
  EXPECT_FALSE(state_.m_Saved);
  EXPECT_EQ(state_.m_SetFile, "");
  EXPECT_EQ(state_.cboSets.ListIndex, -1);
  EXPECT_EQ(state_.cboSets.Text, "");
  EXPECT_TRUE(state_.Missing().empty());
}

}  // namespace
}  // namespace stich
