// The test-set branch: sets kept in line with their folder, the pictures of a set, picture
// paths, the test-set notices and deleting sets and pictures.
#include <algorithm>
#include <filesystem>

#include "platform/messages.h"
#include "norvalis/testing/users.h"
#include "platform/remote_messages.h"
#include "tree_support.h"

namespace tree::test {
namespace {

using TestSetsBranch = ModelTest;

TEST_F(TestSetsBranch, SetsAreReadWhenExpandedAndTheirPicturesWhenTheyAre) {
  tree.Tree_ini(data.path());
  TreeNode* sets = tree.TestSetsNode();
  EXPECT_TRUE(sets->HasPlaceholder());
  tree.SetExpanded(sets, true);
  ASSERT_EQ(texts(sets), (std::vector<std::string>{"Autos", "Blumen"}));
  TreeNode* autos = sets->Child(0);
  EXPECT_EQ(autos->Image, kImgTestSet);
  EXPECT_TRUE(autos->Stamp.has_value());
  EXPECT_TRUE(autos->HasPlaceholder());
  EXPECT_FALSE(autos->Expanded);

  tree.SetExpanded(autos, true);
  ASSERT_EQ(texts(autos), (std::vector<std::string>{"a.bmp", "b.bmp"}));
  EXPECT_EQ(autos->Child(0)->Tag, ".\\Picture\\a.bmp");
  EXPECT_EQ(autos->Child(0)->Image, kImgPicture);

  // A set saved meanwhile is added in sorted place; a set without "Items" has no pictures.
  writeFile(data.dir / "TestSets/Ahorn.zks", "[Common]\r\nItems=0\r\n");
  tree.SetExpanded(sets, false);
  tree.SetExpanded(sets, true);
  EXPECT_EQ(texts(sets), (std::vector<std::string>{"Ahorn", "Autos", "Blumen"}));
  EXPECT_EQ(autos->ChildCount(), 2);  // unchanged sets keep their pictures
  tree.SetExpanded(child(sets, "Ahorn"), true);
  EXPECT_EQ(child(sets, "Ahorn")->ChildCount(), 0);
}

// A large set lists every picture with its whole path, far beyond what one read of a section
// of 32,767 characters held.
TEST_F(TestSetsBranch, ALargeSetListsEveryPicture) {
  const auto picture = [](int i) { return "\\Picture\\Serie\\bild_" + std::to_string(i) + ".bmp"; };
  std::string text = "[Items]\r\n";
  for (int i = 1; i <= 3000; ++i) text += std::to_string(i) + "=" + picture(i) + "\r\n";
  writeFile(data.dir / "TestSets/Gross.zks", text);
  tree.Tree_ini(data.path());
  TreeNode* sets = tree.TestSetsNode();
  tree.SetExpanded(sets, true);
  TreeNode* large = child(sets, "Gross");
  ASSERT_NE(large, nullptr);
  tree.SetExpanded(large, true);
  ASSERT_EQ(large->ChildCount(), 3000);
  EXPECT_EQ(large->Child(2999)->Tag, picture(3000));
  EXPECT_EQ(large->Child(2999)->Text, "bild_3000.bmp");
}

TEST_F(TestSetsBranch, SetsAndFoldersSortAsPeopleReadNames) {
  for (const char* name : {"Äpfel", "zebra", "Öl", "Ofen"})
    writeFile(data.dir / ("TestSets/" + std::string(name) + ".zks"), "[Common]\r\nItems=0\r\n");
  for (const char* name : {"Übung", "Ulme", "anders"})
    std::filesystem::create_directories(data.dir / ("Projects/" + std::string(name)));
  tree.Tree_ini(data.path());
  tree.SetExpanded(tree.TestSetsNode(), true);
  EXPECT_EQ(texts(tree.TestSetsNode()),
            (std::vector<std::string>{"Äpfel", "Autos", "Blumen", "Ofen", "Öl", "zebra"}));
  tree.SetExpanded(tree.ProjectsNode(), true);
  const std::vector<std::string> projects = texts(tree.ProjectsNode());
  const auto at = [&](const char* name) {
    return std::find(projects.begin(), projects.end(), name) - projects.begin();
  };
  EXPECT_LT(at("anders"), at("Beta"));
  EXPECT_LT(at("Beta"), at("Übung"));
  EXPECT_LT(at("Übung"), at("Ulme")) << ::testing::PrintToString(projects);
}

TEST_F(TestSetsBranch, AChangedSetIsReadAgainOnceAndAVanishedOneRemoved) {
  tree.Tree_ini(data.path());
  TreeNode* sets = tree.TestSetsNode();
  tree.SetExpanded(sets, true);
  TreeNode* autos = child(sets, "Autos");
  tree.SetExpanded(autos, true);

  writeSet(data.dir / "TestSets/Autos.zks", {"x.bmp"});
  touchLater(data.dir / "TestSets/Autos.zks");
  std::filesystem::remove(data.dir / "TestSets/Blumen.zks");
  tree.UpdateTestSets();
  EXPECT_EQ(texts(sets), (std::vector<std::string>{"Autos"}));
  EXPECT_FALSE(autos->Expanded);
  EXPECT_TRUE(autos->HasPlaceholder());
  EXPECT_EQ(autos->Stamp, std::filesystem::last_write_time(data.dir / "TestSets/Autos.zks"));

  // The stored time was renewed: the next notice leaves the set as the user opened it.
  tree.SetExpanded(autos, true);
  tree.UpdateTestSets();
  EXPECT_TRUE(autos->Expanded);
  EXPECT_EQ(texts(autos), (std::vector<std::string>{"x.bmp"}));
}

TEST_F(TestSetsBranch, SetNamesCompareWithoutRegardToCase) {
  tree.Tree_ini(data.path());
  TreeNode* sets = tree.TestSetsNode();
  tree.SetExpanded(sets, true);
  TreeNode* autos = child(sets, "Autos");
  autos->Text = "AUTOS";
  tree.UpdateTestSets();
  EXPECT_EQ(texts(sets), (std::vector<std::string>{"AUTOS", "Blumen"}));
  EXPECT_EQ(child(sets, "AUTOS"), autos);
  tree.SetExpanded(autos, true);
  EXPECT_EQ(autos->ChildCount(), 2);
}

TEST_F(TestSetsBranch, PicturePathsAreTakenBelowTheDataFolderUnlessTheyAreFull) {
  tree.Tree_ini(data.path());
  TreeNode picture;
  const struct {
    const char* stored;
    std::string expected;
  } cases[] = {
      {"C:\\Bilder\\a.bmp", "C:\\Bilder\\a.bmp"},
      {"/srv/bilder/a.bmp", "/srv/bilder/a.bmp"},
      {"\\Picture\\a.bmp", data.dir / "Picture/a.bmp"},
      {".\\Picture\\a.bmp", data.dir / "Picture/a.bmp"},
      {"Picture\\sub\\..\\a.bmp", data.dir / "Picture/a.bmp"},
  };
  for (const auto& c : cases) {
    picture.Tag = c.stored;
    EXPECT_EQ(tree.NodeFilePath(&picture), c.expected) << c.stored;
  }
}

// Two workbenches in one process, each with its message window, as two running programs.
TEST_F(TestSetsBranch, TheTestSetNoticeReloadsEveryWorkbenchsSets) {
  RecordingHost otherHost;
  ProjectTree other(otherHost, programFolder.path());
  tree.Tree_ini(data.path());
  other.Tree_ini(data.path());
  std::vector<HWND> windows;
  for (ProjectTree* t : {&tree, &other})
    windows.push_back(plat::CreateMessageWindow(kMessageWindowCaption, [t](HWND, UINT m, WPARAM, LPARAM) {
      return static_cast<LRESULT>(t->OnNotice(m));
    }));
  other.SetExpanded(other.TestSetsNode(), true);

  // The sample-set editor saved a new set.
  writeSet(data.dir / "TestSets/Neu.zks", {"n.bmp"});
  EXPECT_EQ(plat::SendMessageToWindows(kMessageWindowCaption, WM_TESTSETSAVED, 0, 0, 1000), 2);
  EXPECT_EQ(texts(other.TestSetsNode()), (std::vector<std::string>{"Autos", "Blumen", "Neu"}));

  // This workbench deletes a set: the other one drops it on the notice.
  tree.SetExpanded(tree.TestSetsNode(), true);
  tree.Select(child(tree.TestSetsNode(), "Blumen"));
  messages.answerWith(plat::IDOK);
  tree.Del_Node();
  EXPECT_EQ(messages.texts(), (std::vector<std::string>{"Soll die Stichprobe \"Blumen\" gelöscht werden?"}));
  EXPECT_FALSE(std::filesystem::exists(data.dir / "TestSets/Blumen.zks"));
  EXPECT_EQ(texts(tree.TestSetsNode()), (std::vector<std::string>{"Autos", "Neu"}));
  EXPECT_EQ(texts(other.TestSetsNode()), (std::vector<std::string>{"Autos", "Neu"}));
  ASSERT_EQ(host.strings.size(), 1u);
  EXPECT_EQ(host.strings[0].msg, WM_TESTSETSCHANGED);
  EXPECT_EQ(host.strings[0].text, "Blumen");
  EXPECT_FALSE(other.OnNotice(1045));
  for (HWND w : windows) plat::DestroyMessageWindow(w);
}

// A set whose file the user may not delete (a test-set folder that is not the user's to write):
// the failure is said, and the set keeps its node and file; nothing is sent to the other
// workbenches, as nothing changed. A set file that is gone already only loses its node.
TEST_F(TestSetsBranch, ASetFileThatCannotBeDeletedIsReportedAndItsNodeStays) {
  namespace fs = std::filesystem;
  tree.Tree_ini(data.path());
  TreeNode* sets = tree.TestSetsNode();
  tree.SetExpanded(sets, true);
  messages.answerWith(plat::IDOK);
  fs::permissions(data.path(), fs::perms::others_read | fs::perms::others_exec, fs::perm_options::add);
  fs::permissions(data.dir / "TestSets", fs::perms::owner_write, fs::perm_options::remove);
  {
    const norvalis::testing::FilesAsNobody nobody;
    tree.Select(child(sets, "Blumen"));
    tree.Del_Node();
  }
  fs::permissions(data.dir / "TestSets", fs::perms::owner_write, fs::perm_options::add);
  ASSERT_EQ(messages.boxes.size(), 2u);
  EXPECT_EQ(messages.boxes[0].text, "Soll die Stichprobe \"Blumen\" gelöscht werden?");
  EXPECT_TRUE(messages.boxes[1].text.starts_with("Fehler beim Löschen: ")) << messages.boxes[1].text;
  EXPECT_GT(messages.boxes[1].text.size(), std::string("Fehler beim Löschen: ").size());
  EXPECT_EQ(messages.boxes[1].flags, plat::MB_OK | plat::MB_ICONEXCLAMATION);
  EXPECT_TRUE(fs::exists(data.dir / "TestSets/Blumen.zks"));
  EXPECT_NE(child(sets, "Blumen"), nullptr);
  EXPECT_TRUE(host.strings.empty());

  fs::remove(data.dir / "TestSets/Autos.zks");
  tree.Select(child(sets, "Autos"));
  tree.Del_Node();
  EXPECT_EQ(messages.boxes.size(), 3u);
  EXPECT_EQ(texts(sets), (std::vector<std::string>{"Blumen"}));
  ASSERT_EQ(host.strings.size(), 1u);
  EXPECT_EQ(host.strings[0].text, "Autos");
}

TEST_F(TestSetsBranch, DeletingAPictureAsksAboutThePictureAndNeverDeletesASetOfThatName) {
  writeSet(data.dir / "TestSets/a.bmp.zks", {"q.bmp"});  // a set named like a picture
  writeSet(data.dir / "TestSets/Autos.zks", {"a.bmp", "k.bmp", "a.bmp"});
  tree.Tree_ini(data.path());
  TreeNode* sets = tree.TestSetsNode();
  tree.SetExpanded(sets, true);
  TreeNode* autos = child(sets, "Autos");
  tree.SetExpanded(autos, true);

  messages.answerWith(plat::IDCANCEL);
  tree.Select(autos->Child(2));
  tree.Del_Node();
  ASSERT_EQ(messages.texts(),
            (std::vector<std::string>{"Soll das Bild \"a.bmp\" aus der Stichprobe \"Autos\" entfernt werden?"}));
  EXPECT_TRUE(host.removed.empty());

  messages.answerWith(plat::IDOK);
  tree.Del_Node();
  ASSERT_EQ(host.removed.size(), 1u);
  EXPECT_EQ(host.removed[0].setFile, data.dir / "TestSets/Autos.zks");
  EXPECT_EQ(host.removed[0].location, "a.bmp");
  EXPECT_EQ(host.removed[0].occurrence, 2);
  EXPECT_EQ(texts(autos), (std::vector<std::string>{"a.bmp", "k.bmp"}));
  EXPECT_TRUE(std::filesystem::exists(data.dir / "TestSets/a.bmp.zks"));
  EXPECT_NE(child(sets, "a.bmp"), nullptr);
  EXPECT_TRUE(host.strings.empty());
}

TEST_F(TestSetsBranch, APictureThatGoesWhileTheQuestionIsUpIsNotRemoved) {
  tree.Tree_ini(data.path());
  tree.SetExpanded(tree.TestSetsNode(), true);
  TreeNode* autos = child(tree.TestSetsNode(), "Autos");
  tree.SetExpanded(autos, true);
  tree.Select(autos->Child(0));
  // The set is saved elsewhere and its notice arrives while the user is asked.
  const plat::MessageBoxHook previous = plat::setMessageBoxHook([&](const plat::MessageBoxRequest&) {
    touchLater(data.dir / "TestSets/Autos.zks");
    tree.OnNotice(WM_TESTSETSAVED);
    return plat::IDOK;
  });
  tree.Del_Node();
  plat::setMessageBoxHook(previous);
  EXPECT_TRUE(host.removed.empty());
  EXPECT_TRUE(autos->HasPlaceholder());
  EXPECT_EQ(tree.Selected(), nullptr);
}

// The set read again and opened while the user is asked: the picture named keeps its place in
// the set, and OK removes it.
TEST_F(TestSetsBranch, APictureReadAgainWhileTheQuestionIsUpIsTheOneRemoved) {
  tree.Tree_ini(data.path());
  tree.SetExpanded(tree.TestSetsNode(), true);
  TreeNode* autos = child(tree.TestSetsNode(), "Autos");
  tree.SetExpanded(autos, true);
  tree.Select(autos->Child(1));
  const plat::MessageBoxHook previous = plat::setMessageBoxHook([&](const plat::MessageBoxRequest&) {
    touchLater(data.dir / "TestSets/Autos.zks");
    tree.OnNotice(WM_TESTSETSAVED);
    tree.SetExpanded(child(tree.TestSetsNode(), "Autos"), true);
    return plat::IDOK;
  });
  tree.Del_Node();
  plat::setMessageBoxHook(previous);
  ASSERT_EQ(host.removed.size(), 1u);
  EXPECT_EQ(host.removed[0].location, "\\Picture\\b.bmp");
  EXPECT_EQ(host.removed[0].occurrence, 1);
  EXPECT_EQ(texts(child(tree.TestSetsNode(), "Autos")), (std::vector<std::string>{"a.bmp"}));
}

TEST_F(TestSetsBranch, TheSelectedSetAndItsFile) {
  tree.Tree_ini(data.path());
  tree.SetExpanded(tree.TestSetsNode(), true);
  TreeNode* autos = child(tree.TestSetsNode(), "Autos");
  tree.Select(autos);
  EXPECT_EQ(tree.GetSelectedSet(), "Autos");
  EXPECT_EQ(tree.GetSelectedSetFullPath(), data.dir / "TestSets/Autos.zks");
  tree.SetExpanded(autos, true);
  tree.Select(autos->Child(0));
  EXPECT_EQ(tree.GetSelectedSet(), "");
  tree.Select(nullptr);
  EXPECT_EQ(tree.GetSelectedSetFullPath(), "");
}

}  // namespace
}  // namespace tree::test
