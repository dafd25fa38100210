// Building the tree over a data folder, the projects branch read on expansion, and deleting
// workspaces and project folders.
#include <filesystem>

#include "norvalis/testing/users.h"
#include "platform/settings.h"
#include "tree_support.h"

namespace tree::test {
namespace {

using ProjectsBranch = ModelTest;

TEST_F(ProjectsBranch, MissingFoldersAreCreatedAndTheirBranchesHaveNothingToRead) {
  TempDir empty;
  tree.Tree_ini(empty.path());
  EXPECT_TRUE(std::filesystem::is_directory(empty / "Projects"));
  EXPECT_TRUE(std::filesystem::is_directory(empty / "TestSets"));
  EXPECT_EQ(tree.ProjectsNode()->Tag, empty / "Projects/");
  EXPECT_EQ(tree.ProjectsNode()->ChildCount(), 0);
  EXPECT_EQ(tree.TestSetsNode()->ChildCount(), 0);
  EXPECT_EQ(tree.DataPath(), empty.path());

  // A data folder that does not exist gives way to the program folder; the setting stays.
  plat::SaveSetting(kApplication, "Settings", "DataPath", "1");
  tree.Tree_ini(empty / "gone");
  EXPECT_EQ(tree.ProjectsFolder(), programFolder / "Projects/");
  EXPECT_TRUE(std::filesystem::is_directory(programFolder / "TestSets"));
  EXPECT_EQ(plat::GetSetting(kApplication, "Settings", "DataPath"), "1");
}

TEST_F(ProjectsBranch, AFolderThatCannotBeCreatedEndsTheBuildBeforeAnyNode) {
  TempDir d;
  writeFile(d / "Projects", "a file in the folder's place");
  EXPECT_THROW(tree.Tree_ini(d.path()), plat::AutomationError);
  EXPECT_EQ(tree.Root(), nullptr);
}

TEST_F(ProjectsBranch, FoldersComeFirstThenWorkspacesEachSortedAndDotFoldersHidden) {
  for (const char* f : {"Projects/b/x.zkp", "Projects/A/y.zkp", "Projects/.svn/z.zkp"})
    writeFile(data.dir / f, "x");
  std::filesystem::create_directories(data.dir / "Projects/leer");
  writeFile(data.dir / "Projects/z.zkp", "x");
  writeFile(data.dir / "Projects/B.ZKP", "x");
  writeFile(data.dir / "Projects/notiz.txt", "x");
  tree.Tree_ini(data.path());
  TreeNode* projects = tree.ProjectsNode();
  EXPECT_TRUE(projects->HasPlaceholder());

  tree.SetExpanded(projects, true);
  EXPECT_EQ(projects->Image, kImgFolderOpen);
  EXPECT_EQ(texts(projects),
            (std::vector<std::string>{"A", "b", "Beta", "leer", "Alpha.zkp", "B.ZKP", "z.zkp"}));
  EXPECT_EQ(child(projects, "Beta")->Tag, data.dir / "Projects/Beta/");
  EXPECT_TRUE(child(projects, "Beta")->HasPlaceholder());
  EXPECT_EQ(child(projects, "leer")->ChildCount(), 0);
  EXPECT_EQ(child(projects, "Alpha.zkp")->Tag, data.dir / "Projects/Alpha.zkp");
  EXPECT_EQ(child(projects, "Alpha.zkp")->Image, kImgWorkspace);

  // A new workspace shows on the next expansion; open sub-folders are read again, closed.
  TreeNode* beta = child(projects, "Beta");
  tree.SetExpanded(beta, true);
  EXPECT_EQ(texts(beta), (std::vector<std::string>{"inner.zkp"}));
  writeFile(data.dir / "Projects/Neu.zkp", "x");
  tree.SetExpanded(projects, false);
  tree.SetExpanded(projects, true);
  EXPECT_NE(child(projects, "Neu.zkp"), nullptr);
  EXPECT_TRUE(child(projects, "Beta")->HasPlaceholder());
  EXPECT_FALSE(child(projects, "Beta")->Expanded);
}

// A project folder the user may not read expanded to nothing, with no word: it looked empty.
TEST_F(ProjectsBranch, AFolderTheUserMayNotReadIsSaidWhenItIsExpanded) {
  writeFile(data.dir / "Projects/Geheim/innen.zkp", "x");
  tree.Tree_ini(data.path());
  tree.SetExpanded(tree.ProjectsNode(), true);
  TreeNode* secret = child(tree.ProjectsNode(), "Geheim");
  ASSERT_NE(secret, nullptr);
  // Open to nobody on the way there, closed at the folder itself.
  for (const std::string& f : {data.path(), data.dir / "Projects"})
    std::filesystem::permissions(f, std::filesystem::perms::owner_all | std::filesystem::perms::others_exec);
  std::filesystem::permissions(data.dir / "Projects/Geheim", std::filesystem::perms::none);
  messages.boxes.clear();
  {
    const norvalis::testing::FilesAsNobody nobody;
    tree.SetExpanded(secret, true);
  }
  std::filesystem::permissions(data.dir / "Projects/Geheim", std::filesystem::perms::owner_all);
  EXPECT_EQ(secret->ChildCount(), 0);
  EXPECT_EQ(messages.texts(), (std::vector<std::string>{"Der Ordner \"Geheim\" kann nicht gelesen werden: Sie dürfen seinen "
                                                        "Inhalt nicht sehen, oder er ist nicht mehr da."}));
  EXPECT_EQ(messages.boxes.at(0).flags, plat::MB_OK | plat::MB_ICONEXCLAMATION);
  // A folder that can be read says nothing.
  messages.boxes.clear();
  tree.SetExpanded(tree.ProjectsNode(), false);
  tree.SetExpanded(tree.ProjectsNode(), true);
  EXPECT_TRUE(messages.texts().empty());
}

TEST_F(ProjectsBranch, DeletingAsksTheRightQuestionAndCancelKeepsEverything) {
  tree.Tree_ini(data.path());
  TreeNode* projects = tree.ProjectsNode();
  tree.SetExpanded(projects, true);

  messages.answerWith(plat::IDCANCEL);
  tree.Select(child(projects, "Alpha.zkp"));
  tree.Del_Node();
  tree.Select(child(projects, "Beta"));
  tree.Del_Node();
  ASSERT_EQ(messages.texts(), (std::vector<std::string>{"Soll das Projekt \"Alpha.zkp\" gelöscht werden?",
                                                        "Soll der Ordner \"Beta\" gelöscht werden?"}));
  EXPECT_EQ(messages.boxes[0].caption, "Norvalis");
  EXPECT_EQ(messages.boxes[0].flags, plat::MB_OKCANCEL | plat::MB_ICONQUESTION);
  EXPECT_TRUE(std::filesystem::exists(data.dir / "Projects/Alpha.zkp"));
  EXPECT_EQ(projects->ChildCount(), 2);

  messages.answerWith(plat::IDOK);
  tree.Del_Node();  // the folder, with its workspace
  tree.Select(child(projects, "Alpha.zkp"));
  tree.Del_Node();
  EXPECT_FALSE(std::filesystem::exists(data.dir / "Projects/Beta"));
  EXPECT_FALSE(std::filesystem::exists(data.dir / "Projects/Alpha.zkp"));
  EXPECT_EQ(projects->ChildCount(), 0);
  // The program forgets them where it keeps them (the recent-files list); nothing cancelled is named.
  EXPECT_EQ(host.deletedProjects,
            (std::vector<std::string>{data.dir / "Projects/Beta/", data.dir / "Projects/Alpha.zkp"}));

  // An empty folder is asked about as a folder too.
  std::filesystem::create_directories(data.dir / "Projects/leer");
  tree.SetExpanded(projects, false);
  tree.SetExpanded(projects, true);
  tree.Select(child(projects, "leer"));
  messages.answerWith(plat::IDCANCEL);
  tree.Del_Node();
  EXPECT_EQ(messages.texts().back(), "Soll der Ordner \"leer\" gelöscht werden?");

  // The root and the branch nodes are never deleted.
  const size_t asked = messages.boxes.size();
  for (TreeNode* n : {tree.Root(), tree.ProjectsNode(), tree.TestSetsNode(), tree.ProcessorsNode()}) {
    tree.Select(n);
    tree.Del_Node();
  }
  EXPECT_EQ(messages.boxes.size(), asked);
}

// The projects folder read again while the user is asked (its nodes made anew): OK deletes the
// workspace or folder the question named.
TEST_F(ProjectsBranch, WhatTheQuestionNamedIsDeletedAfterTheFolderWasReadAgain) {
  for (const char* name : {"Alpha.zkp", "Beta"}) {
    SCOPED_TRACE(name);
    tree.Tree_ini(data.path());
    TreeNode* projects = tree.ProjectsNode();
    tree.SetExpanded(projects, true);
    tree.Select(child(projects, name));
    const plat::MessageBoxHook previous = plat::setMessageBoxHook([&](const plat::MessageBoxRequest&) {
      tree.SetExpanded(projects, false);
      tree.SetExpanded(projects, true);
      return plat::IDOK;
    });
    tree.Del_Node();
    plat::setMessageBoxHook(previous);
    EXPECT_FALSE(std::filesystem::exists(data.dir / (std::string("Projects/") + name)));
    EXPECT_EQ(child(projects, name), nullptr);
  }
}

TEST_F(ProjectsBranch, AReadOnlyWorkspaceOrFolderIsReportedAndItsNodeStays) {
  namespace fs = std::filesystem;
  writeFile(data.dir / "Projects/Fest/locked.zkp", "x");
  fs::permissions(data.dir / "Projects/Alpha.zkp", fs::perms::owner_write, fs::perm_options::remove);
  fs::permissions(data.dir / "Projects/Fest/locked.zkp", fs::perms::owner_write, fs::perm_options::remove);
  tree.Tree_ini(data.path());
  TreeNode* projects = tree.ProjectsNode();
  tree.SetExpanded(projects, true);

  tree.Del_Project(child(projects, "Alpha.zkp"));
  ASSERT_EQ(messages.boxes.size(), 1u);
  EXPECT_EQ(messages.boxes[0].text, "Fehler beim Löschen: Die angebene Datei ist schreibgeschützt!");
  EXPECT_EQ(messages.boxes[0].flags, plat::MB_OK | plat::MB_ICONEXCLAMATION);
  EXPECT_NE(child(projects, "Alpha.zkp"), nullptr);

  // A folder with a read-only file in it is not deleted at all, and its node still stands for
  // a folder.
  TreeNode* fest = child(projects, "Fest");
  tree.Del_Project(fest);
  ASSERT_EQ(messages.boxes.size(), 2u);
  EXPECT_TRUE(messages.boxes[1].text.starts_with("Fehler beim Löschen: "));
  EXPECT_TRUE(fs::exists(data.dir / "Projects/Fest/locked.zkp"));
  EXPECT_EQ(child(projects, "Fest"), fest);
  EXPECT_TRUE(IsFolderNode(fest));
}

}  // namespace
}  // namespace tree::test
