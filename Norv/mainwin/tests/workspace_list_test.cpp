// Workspace lists: reading the list file, and running it with its log.
#include "test_support.h"

namespace mainwin::test {
namespace {

using norvalis::testing::readFile;
using norvalis::testing::writeFile;

TEST(WorkspaceListFile, ReadsEachWorkspaceOnceRelativeToTheProgramFolder) {
  TempDir program, elsewhere;
  writeFile(program / "Projects/a.zkp", "x");
  writeFile(elsewhere / "b.zkp", "x");
  writeFile(elsewhere / "liste.zkl",
            "; Kommentar\r\n[Common]\r\nLogfile=Logs\\lauf.log ; Kommentar\r\n[Files]\r\n"
            "Projects\\a.zkp\r\n" + elsewhere.file("b.zkp") + "\r\n\\Projects\\a.zkp\r\n"
            "fehlt.zkp\r\n");
  std::filesystem::create_directories(program / "Logs");
  writeFile(program / "Logs/lauf.log", "alter Inhalt");

  zkWorkspaceList list;
  list.Load(elsewhere / "liste.zkl", program.path());
  const auto& files = list.m_ProjectFiles();
  ASSERT_EQ(files.size(), 3u);
  EXPECT_EQ(files[0].Path, program / "Projects/a.zkp");
  EXPECT_EQ(files[1].Path, elsewhere / "b.zkp");
  EXPECT_TRUE(files[2].Missing());
  EXPECT_EQ(files[2].Written, "fehlt.zkp");
  EXPECT_TRUE(list.Enabled());
  EXPECT_EQ(list.LogFile(), program / "Logs/lauf.log");
  EXPECT_EQ(readFile(program / "Logs/lauf.log"), "");  // emptied

  list.Add2LogFile("Größe\r\n");
  EXPECT_EQ(readFile(program / "Logs/lauf.log"), "Gr\xF6\xDF" "e\r\n");
  list.SetEnabled(false);
  list.Add2LogFile("nicht mehr");
  EXPECT_EQ(readFile(program / "Logs/lauf.log"), "Gr\xF6\xDF" "e\r\n");

  // Without "Logfile" nothing is written anywhere, and an empty list is not enabled.
  writeFile(elsewhere / "leer.zkl", "[Files]\r\n");
  zkWorkspaceList empty;
  empty.Load(elsewhere / "leer.zkl", program.path());
  EXPECT_FALSE(empty.Enabled());
  EXPECT_EQ(empty.LogFile(), "");
}

// A list an editor saved as UTF-32 (either order) was read as UTF-16 or Windows-1252, a list of no
// workspace: its read raises error 75 naming its form, and the log it names stays as it was.
TEST(WorkspaceListFile, AListOfUtf32IsRefusedNamingItsForm) {
  TempDir program, elsewhere;
  writeFile(program / "Projects/a.zkp", "x");
  writeFile(program / "lauf.log", "alter Inhalt");
  for (const auto& form : norvalis::testing::kUtf32Forms) {
    SCOPED_TRACE(form.name);
    writeFile(elsewhere / "liste.zkl", form.file("[Common]\r\nLogfile=lauf.log\r\n[Files]\r\nProjects\\a.zkp\r\n"));
    zkWorkspaceList list;
    try {
      list.Load(elsewhere / "liste.zkl", program.path());
      ADD_FAILURE() << "read";
    } catch (const plat::AutomationError& e) {
      EXPECT_EQ(e.number(), 75);
      EXPECT_NE(e.description().find("Die Datei ist in UTF-32 gespeichert"), std::string::npos) << e.description();
    }
    EXPECT_FALSE(list.Enabled());
    EXPECT_EQ(readFile(program / "lauf.log"), "alter Inhalt");
  }
}

class WorkspaceListRun : public MainWindowTest {
 protected:
  std::string list(const std::vector<std::string>& workspaces) {
    std::string text = "[Common]\r\nLogfile=" + data.file("lauf.log") + "\r\n[Files]\r\n";
    for (const std::string& w : workspaces) text += w + "\r\n";
    writeFile(data / "liste.zkl", text);
    return data / "liste.zkl";
  }
  std::string log() { return readFile(data / "lauf.log"); }
};

TEST_F(WorkspaceListRun, RunsEveryWorkspaceAndLogsItsProtocol) {
  const std::string a = writeWorkspace(data, "a.zkp");
  const std::string b = writeWorkspace(data, "b.zkp");
  port.onCall = [this](const std::string&) {
    port.protocol = "Lauf " + std::to_string(window->WorkspaceListIndex());
    return true;
  };
  window->RunWorkspaceList(list({a, b, a}));
  EXPECT_EQ(port.calls.size(), 4u);
  const std::string text = log();
  const std::string stars(91, '*');
  EXPECT_EQ(text.find("\r\n" + stars + "\r\n* "), 0u);
  EXPECT_NE(text.find(": 1/2\r\n" + stars + "\r\n"), std::string::npos);
  EXPECT_NE(text.find(": 2/2\r\n"), std::string::npos);
  EXPECT_NE(text.find("Workspace \"a.zkp\"  gestartet\r\n\r\n"), std::string::npos);
  EXPECT_NE(text.find("Lauf 2\r\n"), std::string::npos);
  EXPECT_FALSE(window->WorkspaceList().Enabled());
}

TEST_F(WorkspaceListRun, AMissingWorkspaceIsLoggedAndSkippedNotRunAsThePreviousOne) {
  const std::string a = writeWorkspace(data, "a.zkp");
  const std::string b = writeWorkspace(data, "b.zkp");
  window->RunWorkspaceList(list({a, data.file("fehlt.zkp"), b}));
  EXPECT_EQ(port.calls.size(), 4u) << "a and b run once each";
  const std::string text = log();
  // The log is in the Windows code page: "ü" is one byte.
  EXPECT_NE(text.find("Workspace \"" + data.file("fehlt.zkp") + "\" nicht gefunden, wird \xFC" "bersprungen.\r\n"),
            std::string::npos);
  EXPECT_NE(text.find(": 3/3\r\n"), std::string::npos);
  EXPECT_EQ(text.find(": 2/3\r\n"), std::string::npos) << "the missing entry starts no run";
}

TEST_F(WorkspaceListRun, AListWithoutALogWritesNothingIntoTheLogOfTheListBefore) {
  const std::string a = writeWorkspace(data, "a.zkp");
  const std::string b = writeWorkspace(data, "b.zkp");
  window->RunWorkspaceList(list({a}));
  const std::string first = log();
  ASSERT_NE(first.find("Workspace \"a.zkp\""), std::string::npos);

  writeFile(data / "ohne_log.zkl", "[Files]\r\n" + b + "\r\n");
  window->RunWorkspaceList(data / "ohne_log.zkl");
  EXPECT_EQ(port.calls.size(), 4u) << "both lists ran";
  EXPECT_EQ(log(), first) << "the second list has no log of its own";
  EXPECT_EQ(window->WorkspaceList().LogFile(), "");
}

TEST_F(WorkspaceListRun, AStoppedRunEndsTheList) {
  const std::string a = writeWorkspace(data, "a.zkp");
  const std::string b = writeWorkspace(data, "b.zkp");
  port.onCall = [this](const std::string&) {
    window->mnuWSStop_Click();
    return true;
  };
  window->RunWorkspaceList(list({a, b}));
  EXPECT_EQ(port.calls.size(), 1u);
}

}  // namespace
}  // namespace mainwin::test
