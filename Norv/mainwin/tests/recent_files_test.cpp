// The recently used files: order, moves, the limit of six, the stored keys and the menu.
#include "mainwin/recent_files.h"
#include "test_support.h"

namespace mainwin::test {
namespace {

std::vector<std::string> entries(const RecentFiles& r) {
  std::vector<std::string> out;
  for (int i = 0; i <= r.Last(); ++i)
    if (r.Visible(i)) out.push_back(*r.Entry(i));
  return out;
}

class RecentFilesTest : public ::testing::Test {
 protected:
  RecentFilesTest() {
    store.Application = "Norvalis2";
    store.Section = "Main";
  }
  SettingsScope settings;
  zkSave store;
  RecentFiles recent;
};

TEST_F(RecentFilesTest, NewPathsGoOnTopAndTheSeventhDropsTheOldest) {
  EXPECT_FALSE(recent.Visible(0));
  recent.Add("/w/a.zkp", store);
  EXPECT_TRUE(recent.Visible(0));
  EXPECT_EQ(entries(recent), (std::vector<std::string>{"/w/a.zkp"}));
  for (const char* p : {"/w/b.zkp", "/w/c.zkp", "/w/d.zkp", "/w/e.zkp", "/w/f.zkp"}) recent.Add(p, store);
  EXPECT_EQ(entries(recent),
            (std::vector<std::string>{"/w/f.zkp", "/w/e.zkp", "/w/d.zkp", "/w/c.zkp", "/w/b.zkp", "/w/a.zkp"}));
  recent.Add("/w/g.zkp", store);
  EXPECT_EQ(entries(recent),
            (std::vector<std::string>{"/w/g.zkp", "/w/f.zkp", "/w/e.zkp", "/w/d.zkp", "/w/c.zkp", "/w/b.zkp"}));
  EXPECT_EQ(settings.Get("Main", "File0"), "/w/g.zkp");
  EXPECT_EQ(settings.Get("Main", "File5"), "/w/b.zkp");
  EXPECT_EQ(settings.Get("Main", "File6"), "<none>");
}

TEST_F(RecentFilesTest, AKnownPathMovesUpAsNowWritten) {
  for (const char* p : {"/w/a.zkp", "/w/b.zkp", "/w/c.zkp"}) recent.Add(p, store);
  recent.Add("/W/A.ZKP", store);
  EXPECT_EQ(entries(recent), (std::vector<std::string>{"/W/A.ZKP", "/w/c.zkp", "/w/b.zkp"}));
  recent.Add("/W/A.ZKP", store);  // already first: nothing moves
  EXPECT_EQ(entries(recent), (std::vector<std::string>{"/W/A.ZKP", "/w/c.zkp", "/w/b.zkp"}));
  EXPECT_EQ(settings.Get("Main", "File0"), "/W/A.ZKP");
  EXPECT_EQ(settings.Get("Main", "File2"), "/w/b.zkp");

  RecentFiles restored;
  restored.Restore(store);
  EXPECT_EQ(entries(restored), entries(recent));
}

// A workspace deleted from the project tree stayed in the list, and choosing it named a file that
// is gone. Its entry goes, a deleted folder takes the entries inside it, and the list closes up.
TEST_F(RecentFilesTest, ADeletedWorkspaceOrFolderLeavesTheList) {
  for (const char* p : {"/w/a.zkp", "/w/Alt/b.zkp", "/w/c.zkp", "/w/Alt/x/d.zkp", "/w/Alte.zkp"}) recent.Add(p, store);
  recent.Remove("/W/C.ZKP", store);
  EXPECT_EQ(entries(recent), (std::vector<std::string>{"/w/Alte.zkp", "/w/Alt/x/d.zkp", "/w/Alt/b.zkp", "/w/a.zkp"}));
  recent.Remove("/w/alt/", store);
  EXPECT_EQ(entries(recent), (std::vector<std::string>{"/w/Alte.zkp", "/w/a.zkp"}));
  EXPECT_EQ(settings.Get("Main", "File1"), "/w/a.zkp");
  EXPECT_EQ(settings.Get("Main", "File2"), "");
  RecentFiles restored;
  restored.Restore(store);
  EXPECT_EQ(entries(restored), entries(recent));
  recent.Remove("/w/a.zkp", store);
  recent.Remove("/w/Alte.zkp", store);
  EXPECT_FALSE(recent.Visible(0));
  EXPECT_EQ(settings.Get("Main", "File0"), "");
  recent.Add("/w/neu.zkp", store);
  EXPECT_EQ(entries(recent), (std::vector<std::string>{"/w/neu.zkp"}));
}

TEST_F(RecentFilesTest, AStoredListWithGapsKeepsEveryRealEntry) {
  // Five real paths with a hole at "File2": a new path is the sixth and pushes none out.
  for (const auto& [key, path] : {std::pair{"File0", "/w/a.zkp"}, {"File1", "/w/b.zkp"}, {"File3", "/w/c.zkp"},
                                  {"File4", "/w/d.zkp"}, {"File5", "/w/e.zkp"}})
    settings.SetMain(key, path);
  recent.Restore(store);
  EXPECT_EQ(entries(recent), (std::vector<std::string>{"/w/a.zkp", "/w/b.zkp", "/w/c.zkp", "/w/d.zkp", "/w/e.zkp"}));
  recent.Add("/w/n.zkp", store);
  const std::vector<std::string> expected{"/w/n.zkp", "/w/a.zkp", "/w/b.zkp", "/w/c.zkp", "/w/d.zkp", "/w/e.zkp"};
  EXPECT_EQ(entries(recent), expected);
  RecentFiles restored;
  restored.Restore(store);
  EXPECT_EQ(entries(restored), expected);

  // Two paths far apart close up, and the stale key behind them is emptied.
  SettingsScope other;
  other.SetMain("File0", "/w/a.zkp");
  other.SetMain("File5", "/w/z.zkp");
  RecentFiles sparse;
  sparse.Restore(store);
  sparse.Add("/w/n.zkp", store);
  EXPECT_EQ(entries(sparse), (std::vector<std::string>{"/w/n.zkp", "/w/a.zkp", "/w/z.zkp"}));
  RecentFiles again;
  again.Restore(store);
  EXPECT_EQ(entries(again), entries(sparse));
}

// A path through a folder whose name Windows-1252 cannot hold ("Łódź") is stored and restored
// whole, and the entries stored before it read as they did.
TEST_F(RecentFilesTest, APathWindows1252CannotHoldIsKeptWhole) {
  const std::string lodz = "/w/\xC5\x81\xC3\xB3" "d\xC5\xBA/a.zkp";
  recent.Add("/w/Größe.zkp", store);
  EXPECT_NO_THROW(recent.Add(lodz, store));
  EXPECT_EQ(entries(recent), (std::vector<std::string>{lodz, "/w/Größe.zkp"}));
  EXPECT_EQ(settings.Get("Main", "File0"), lodz);
  EXPECT_EQ(settings.Get("Main", "File1"), "/w/Größe.zkp");
  RecentFiles restored;
  restored.Restore(store);
  EXPECT_EQ(entries(restored), entries(recent));
}

TEST_F(MainWindowTest, AWorkspaceInAFolderWindows1252CannotHoldEntersTheList) {
  std::filesystem::create_directory(data / "\xC5\x81\xC3\xB3" "d\xC5\xBA");
  const std::string path = writeWorkspace(data, "\xC5\x81\xC3\xB3" "d\xC5\xBA/a.zkp");
  window->OpenWorkspace(path);
  EXPECT_TRUE(messages.boxes.empty()) << messages.boxes[0].text;
  EXPECT_EQ(window->Item("mnuFileMRU0")->property("Tag").toString().toStdString(), path);
  EXPECT_TRUE(window->Item("mnuFileMRU0")->isVisible());
  EXPECT_EQ(settings.Get("Main", "File0"), path);
}

TEST_F(MainWindowTest, TheFileMenuShowsTheListBehindItsSeparator) {
  EXPECT_FALSE(window->Item("mnuFileSlash3")->isVisible());
  EXPECT_FALSE(window->Item("mnuFileMRU0")->isVisible());
  const std::string a = writeWorkspace(data, "a.zkp");
  const std::string b = writeWorkspace(data, "b.zkp");
  window->OpenWorkspace(a);
  window->OpenWorkspace(b);
  EXPECT_TRUE(window->Item("mnuFileSlash3")->isVisible());
  EXPECT_EQ(window->Item("mnuFileMRU0")->property("Tag").toString().toStdString(), b);
  EXPECT_TRUE(window->Item("mnuFileMRU0")->text().startsWith("&1 "));
  EXPECT_EQ(window->Item("mnuFileMRU1")->property("Tag").toString().toStdString(), a);
  EXPECT_FALSE(window->Item("mnuFileMRU2")->isVisible());

  // An entry whose file is gone gives the not-found message and stays.
  std::filesystem::remove(a);
  window->Item("mnuFileMRU1")->trigger();
  ASSERT_EQ(messages.boxes.size(), 1u);
  EXPECT_NE(messages.boxes[0].text.find(a), std::string::npos);
  EXPECT_EQ(window->Item("mnuFileMRU1")->property("Tag").toString().toStdString(), a);
}

}  // namespace
}  // namespace mainwin::test
