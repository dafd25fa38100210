// The workbench installed where it cannot write. With its program folder read-only and without the
// processor database, the data folder read-only too, it starts, keeps the database in the user's
// state folder, and runs the example, its picture shown from a file of the user's own. A copy of
// the built program folder brings its database along and needs no state folder.
#include <sys/stat.h>
#include <unistd.h>

#include <QColor>
#include <QImage>

#include "docs/picture_window.h"
#include "procdb/database.h"
#include "test_support.h"

namespace mainwin::test {
namespace {

// A folder nobody may write into while the object lives. The superuser writes into any folder:
// for it, folders standing in the places of the files the program would write there stop those
// writes as the permissions stop everybody else.
class ReadOnlyFolder {
 public:
  ReadOnlyFolder(const std::string& path, std::initializer_list<const char*> places) : path_(path) {
    if (::geteuid() == 0)
      for (const char* name : places) std::filesystem::create_directory(path + "/" + name);
    ::chmod(path.c_str(), 0555);
  }
  ~ReadOnlyFolder() { ::chmod(path_.c_str(), 0755); }
  ReadOnlyFolder(const ReadOnlyFolder&) = delete;
  ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

 private:
  std::string path_;
};

TEST(ReadOnlyInstall, StartsKeepsTheDatabaseInTheStateFolderAndRunsTheExample) {
  application();
  texts::SetLanguage(texts::Language::German);
  SettingsScope settings;
  TempDir program, data, state, runtime;
  std::filesystem::copy(MAINWIN_EXAMPLES, data.path(), std::filesystem::copy_options::recursive);
  ScopedEnv stateEnv("XDG_STATE_HOME", state.path());
  ScopedEnv runtimeEnv("XDG_RUNTIME_DIR", runtime.path());
  const ReadOnlyFolder programFolder(program.path(), {"ProcMain.npi", "ProcMain.npd", "_Mem.txt"});
  const ReadOnlyFolder dataFolder(data.path(), {"~9811151.tmp"});
  const std::string own = runtime.path() + "/norvalis-" + std::to_string(::getpid()) + "-~9811151.tmp";
  const std::string note = "Das Bild der Ausgabe wird in \"" + own + "\" geschrieben: \"" + data.path() +
                           "/~9811151.tmp\" kann nicht geschrieben werden.";
  const QImage source(QString::fromStdString(data / "Picture/Beispiel.bmp"));
  plat::testing::MessageBoxRecorder messages;

  for (int start = 1; start <= 2; ++start) {
    SCOPED_TRACE("start " + std::to_string(start));
    RealWorkbench workbench(settings, data, {data / "Projects/Beispiel.zkp"}, program.path());
    ASSERT_TRUE(workbench.Start()) << (messages.boxes.empty() ? "" : messages.boxes[0].text);
    const procdb::zkProcDataBase& database = *workbench.Bench().Database();
    EXPECT_EQ(database.Rebuilt(), start == 1) << "the next start finds the database";
    EXPECT_EQ(database.DataBaseFile, state.path() + "/Norvalis2/ProcMain.npi");
    EXPECT_TRUE(std::filesystem::is_regular_file(state.path() + "/Norvalis2/ProcMain.npd"));
    EXPECT_FALSE(std::filesystem::is_regular_file(program / "ProcMain.npi"));

    MainWindow& window = workbench.Main();
    window.resize(1000, 700);
    ASSERT_NE(window.WorkspaceWindow(), nullptr);
    for (int run = 1; run <= 2; ++run) {
      window.Item("mnuWSScriptGo")->trigger();
      const std::string protocol = window.ProtocolPane().toPlainText().toStdString();
      EXPECT_NE(protocol.find("keine Fehler"), std::string::npos) << protocol;
      EXPECT_EQ(protocol.find(note) != std::string::npos, run == 1) << "said once\n" << protocol;
      if (start == 1 && run == 1) {
        window.DocumentArea().tileSubWindows();
        QApplication::processEvents();
        screenshot(window, "mainwin_read_only_install");
      }
    }
    EXPECT_TRUE(messages.boxes.empty()) << messages.boxes[0].text;

    docs::frmDocPic* picture = lastDocWindow<docs::frmDocPic>(window);
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(picture->isVisible());
    ASSERT_EQ(picture->Pic().size(), source.size());
    const QColor in = source.pixelColor(60, 150), out = picture->Pic().pixelColor(60, 150);
    EXPECT_EQ(out, QColor(255 - in.red(), 255 - in.green(), 255 - in.blue()));
    EXPECT_FALSE(std::filesystem::exists(own)) << "the shown picture's file is gone";
    messages.answerWith(plat::IDNO);
    window.CloseByProgram();
  }
}

// A copy of the program folder as the build leaves it, the files' times kept (as cp -p keeps
// them), is an install: in a read-only folder it starts on the database the build wrote there,
// describes no library, writes nothing and needs no state folder (here one that cannot be made),
// and runs the example.
TEST(ReadOnlyInstall, ACopyOfTheBuiltProgramFolderStartsWithoutAStateFolder) {
  application();
  texts::SetLanguage(texts::Language::German);
  SettingsScope settings;
  TempDir install, data, state, runtime;
  std::filesystem::copy(MAINWIN_EXAMPLES, data.path(), std::filesystem::copy_options::recursive);
  for (const auto& entry : std::filesystem::directory_iterator(MAINWIN_PROGRAM_FOLDER)) {
    if (!entry.is_regular_file()) continue;
    const std::string copy = install / entry.path().filename().string();
    std::filesystem::copy_file(entry.path(), copy);
    std::filesystem::last_write_time(copy, entry.last_write_time());
  }
  const std::string npi = install / "ProcMain.npi";
  ASSERT_TRUE(std::filesystem::is_regular_file(npi)) << "the build writes the database beside the libraries";
  const auto npiTime = std::filesystem::last_write_time(npi);
  norvalis::testing::writeFile(state / "Norvalis2", "a file where the state folder would be");
  ScopedEnv stateEnv("XDG_STATE_HOME", state.path());
  ScopedEnv runtimeEnv("XDG_RUNTIME_DIR", runtime.path());
  const ReadOnlyFolder installFolder(install.path(), {});
  plat::testing::MessageBoxRecorder messages;

  RealWorkbench workbench(settings, data, {data / "Projects/Beispiel.zkp"}, install.path());
  plat::DeleteSetting("Norvalis2", "Settings", "ProcPath");  // the processors of the program folder
  ASSERT_TRUE(workbench.Start()) << (messages.boxes.empty() ? "" : messages.boxes[0].text);
  const procdb::zkProcDataBase& database = *workbench.Bench().Database();
  EXPECT_FALSE(database.Rebuilt());
  EXPECT_EQ(database.DataBaseFile, npi);
  EXPECT_EQ(workbench.Bench().ProcessorFolder(), install.path());
  EXPECT_EQ(std::filesystem::last_write_time(npi), npiTime);

  MainWindow& window = workbench.Main();
  ASSERT_NE(window.WorkspaceWindow(), nullptr);
  window.Item("mnuWSScriptGo")->trigger();
  const std::string protocol = window.ProtocolPane().toPlainText().toStdString();
  EXPECT_NE(protocol.find("keine Fehler"), std::string::npos) << protocol;
  EXPECT_TRUE(messages.boxes.empty()) << messages.boxes[0].text;
  messages.answerWith(plat::IDNO);
  window.CloseByProgram();
}

}  // namespace
}  // namespace mainwin::test
