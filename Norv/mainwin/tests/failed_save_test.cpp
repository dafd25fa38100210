// Saves of a workspace that the system refuses: File > Save with its folder gone (a file standing
// where it was) and with no room left for the file, and File > Save As into a folder that cannot
// be written. Each says so in one plain message naming the file and the cause; the window keeps
// its name and its "*", the old file stays as it was, no temporary file is left, and the next
// save that can write does.
#include <QMessageBox>
#include <QTimer>
#include <linux/fs.h>

#include <algorithm>
#include <fstream>

#include "board/view/zkBoard.h"
#include "docs/workspace_window.h"
#include "norvalis/testing/volumes.h"
#include "platform/qt/param_dialog.h"
#include "save_dialog.h"
#include "test_support.h"

namespace mainwin::test {
namespace {

using norvalis::testing::readFile;
using FailedSave = MainWindowTest;


// A box added on the board, as the user drops one: the workspace holds an unsaved change.
void addABox(MainWindow& main) {
  main.WorkspaceWindow()->zkBoard1().Proz_Add(kNegateId);
  main.WorkspaceWindow()->zkBoard1_Changed();
}

enum class Cause { FolderGone, NoRoom, FolderNotWritable, FolderMakesNoFile };

TEST_F(FailedSave, ARefusedSaveSaysWhyInOneMessageAndKeepsTheWindowsNameAndTheOldFile) {
  const struct Case {
    Cause cause;
    const char* name;
  } cases[] = {
      {Cause::FolderGone, "File > Save, the folder removed and a file in its place"},
      {Cause::NoRoom, "File > Save, past the limit on a file's size"},
      {Cause::FolderNotWritable, "File > Save As, a new file in a folder that cannot be written"},
      {Cause::FolderMakesNoFile, "File > Save As, a new file in a folder that is there and makes no file"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    messages.boxes.clear();
    const std::string folder = data / ("Projekte" + std::to_string(++n));
    std::filesystem::create_directories(folder);
    const std::string path = writeWorkspace(data, "Projekte" + std::to_string(n) + "/w.zkp");
    window->OpenWorkspace(path);
    ASSERT_EQ(window->WorkspaceWindow()->FileName(), path);
    addABox(*window);
    ASSERT_EQ(window->WorkspaceWindow()->Caption(), "w.zkp*");
    const std::string before = readFile(path);

    std::string expected;
    std::vector<std::string> said;
    switch (c.cause) {
      case Cause::FolderGone: {
        std::filesystem::remove_all(folder);
        std::ofstream(folder) << "no folder";
        window->Item("mnuFileSave")->trigger();
        expected = "Die Datei \"" + path + "\" kann nicht gespeichert werden: \"" + folder + "\" ist kein Ordner.";
        EXPECT_EQ(readFile(folder), "no folder");
        break;
      }
      case Cause::NoRoom: {
        // The box as the program shows it, in the test output.
        const plat::MessageBoxHook recorder = plat::setMessageBoxHook(plat::qt::showMessageBox);
        std::string shown;
        {
          norvalis::testing::FileSizeLimit full(64);
          QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            shown = box->text().toStdString();
            EXPECT_EQ(box->icon(), QMessageBox::Critical);
            full.lift();  // the save has failed: room for the screenshot
            screenshot(*box, "mainwin_failed_save_message");
            box->accept();
          });
          window->Item("mnuFileSave")->trigger();
        }
        plat::setMessageBoxHook(recorder);
        expected = "Die Datei \"" + path + "\" kann nicht gespeichert werden: Sie wäre größer, als eine Datei hier werden darf.";
        said.push_back(shown);
        break;
      }
      case Cause::FolderNotWritable: {
        // A folder that takes no new files even from the system's administrator. The file dialog
        // itself refuses such a folder when it sees it; the folder may change after the choice,
        // so the choice comes as the dialog hands it over.
        window->SaveDocumentAs(*window->WorkspaceWindow(), "/sys/neu.zkp", 1);
        expected = "Die Datei \"/sys/neu.zkp\" kann nicht gespeichert werden: In den Ordner \"/sys\" darf nicht "
                   "geschrieben werden.";
        EXPECT_FALSE(std::filesystem::exists("/sys/neu.zkp"));
        break;
      }
      case Cause::FolderMakesNoFile: {
        // A system folder that answers a new name as one that is not there: the folder stands,
        // so it is told as one that takes no file, not as one that is gone.
        window->SaveDocumentAs(*window->WorkspaceWindow(), "/proc/x.zkp", 1);
        expected = "Die Datei \"/proc/x.zkp\" kann nicht gespeichert werden: In den Ordner \"/proc\" darf nicht "
                   "geschrieben werden.";
        EXPECT_FALSE(std::filesystem::exists("/proc/x.zkp"));
        break;
      }
    }
    for (const std::string& text : messages.texts()) said.push_back(text);
    EXPECT_EQ(said, std::vector<std::string>{expected});
    docs::WorkspaceWindow& w = *window->WorkspaceWindow();
    EXPECT_EQ(w.Caption(), "w.zkp*");
    EXPECT_EQ(w.FileName(), path);
    EXPECT_FALSE(w.Saved());
    if (c.cause != Cause::FolderGone) {
      EXPECT_EQ(readFile(path), before) << "the old file as it was";
      EXPECT_EQ(namesIn(folder), std::vector<std::string>{"w.zkp"}) << "no temporary file";
    }

    // Once the folder takes the file again, Save writes it under the window's name.
    if (c.cause == Cause::FolderGone) {
      std::filesystem::remove(folder);
      std::filesystem::create_directories(folder);
    }
    messages.boxes.clear();
    window->Item("mnuFileSave")->trigger();
    EXPECT_TRUE(messages.boxes.empty()) << messages.texts().front();
    EXPECT_EQ(w.Caption(), "w.zkp");
    EXPECT_TRUE(w.Saved());
    EXPECT_NE(readFile(path), before);
    EXPECT_EQ(namesIn(folder), std::vector<std::string>{"w.zkp"});
  }
}

// A value of the user's that the workspace's form cannot hold refuses File > Save and File > Save
// As to the text form with the save's own message naming it, never as a fault of the program; the
// window keeps its "*" and the files stay as they were.
TEST_F(FailedSave, AValueTheFormCannotHoldIsTheSavesOwnRefusal) {
  const std::string path = writeWorkspace(data, "w.zkp");
  window->OpenWorkspace(path);
  addABox(*window);
  board::view::zkBoard& board = window->WorkspaceWindow()->zkBoard1();
  board.State().box(board.State().BoxCount()).Comment = "Łódź 😀 end";
  const std::string before = readFile(path);
  const std::string comment =
      "Der Kommentar von \"Negation, 2\" lautet \"Łódź 😀 end\", der Zeichen außerhalb von Windows-1252 enthält.";

  window->Item("mnuFileSave")->trigger();
  EXPECT_EQ(messages.texts(), std::vector<std::string>{"Der Arbeitsbereich kann nicht gespeichert werden: " + comment});
  EXPECT_EQ(readFile(path), before);

  messages.boxes.clear();
  const std::string text = data / "text.zkp";
  answerNextSaveDialog(text, 1);  // the second type: the text form
  window->Item("mnuFileSaveAs")->trigger();
  EXPECT_EQ(messages.texts(),
            std::vector<std::string>{"Der Arbeitsbereich kann im Textformat nicht gespeichert werden: " + comment});
  EXPECT_FALSE(std::filesystem::exists(text));
  EXPECT_EQ(window->WorkspaceWindow()->FileName(), path);
  EXPECT_EQ(window->WorkspaceWindow()->Caption(), "w.zkp*");
  EXPECT_EQ(namesIn(data.path()), std::vector<std::string>{"w.zkp"});
}

// File > Save As to the text form into a full disk fails and says why; the workspace keeps its
// file and the binary form it is written in, so File > Save writes the binary form again.
TEST_F(FailedSave, AFailedSaveAsKeepsTheFormThatFileSaveWrites) {
  const std::string path = writeWorkspace(data, "w.zkp");
  window->OpenWorkspace(path);
  ASSERT_EQ(readFile(path).substr(0, 8), "Norvalis");
  addABox(*window);
  const std::string text = data / "text.zkp";
  {
    norvalis::testing::FileSizeLimit full(64);
    answerNextSaveDialog(text, 1);  // the second type: the text form
    window->Item("mnuFileSaveAs")->trigger();
  }
  EXPECT_EQ(messages.texts(), std::vector<std::string>{"Die Datei \"" + text + "\" kann nicht gespeichert werden: Sie wäre größer, als eine Datei hier werden darf."});
  EXPECT_FALSE(std::filesystem::exists(text));
  EXPECT_EQ(window->WorkspaceWindow()->FileName(), path);
  EXPECT_EQ(window->WorkspaceWindow()->Caption(), "w.zkp*");

  messages.boxes.clear();
  window->Item("mnuFileSave")->trigger();
  EXPECT_TRUE(messages.boxes.empty());
  EXPECT_EQ(readFile(path).substr(0, 8), "Norvalis") << "File > Save writes the binary form";
  EXPECT_EQ(window->WorkspaceWindow()->Caption(), "w.zkp");
  EXPECT_EQ(namesIn(data.path()), std::vector<std::string>{"w.zkp"});
}

// File > Save of a workspace in a folder that lets no file be replaced, the disk full meanwhile,
// in both forms, opened directly and through a link: one message says that there is no room, the
// window keeps its "*", the file stays byte for byte, and once there is room File > Save writes it.
TEST_F(FailedSave, AFullDiskSaysSoOnceAndLeavesAWorkspaceInALockedFolderAsItWas) {
  norvalis::testing::SmallDisk disk(512 * 1024);
  if (!disk.mounted()) GTEST_SKIP() << disk.reason();
  const std::string folder = disk / "gesperrt";
  std::filesystem::create_directories(folder);
  std::filesystem::copy_file(writeWorkspace(data, "w.zkp"), folder + "/w.zkp");
  std::filesystem::create_symlink("gesperrt/w.zkp", disk / "verweis.zkp");
  const struct {
    int filter;
    const char* name;
  } forms[] = {{1, "binary"}, {2, "text"}};
  for (const auto& form : forms)
    for (const char* written : {"gesperrt/w.zkp", "verweis.zkp"}) {
      SCOPED_TRACE(::testing::Message() << form.name << ", " << written);
      const std::string path = disk / written;
      window->OpenWorkspace(path);
      docs::WorkspaceWindow& w = *window->WorkspaceWindow();
      ASSERT_EQ(w.FileName(), path);
      window->SaveDocumentAs(w, path, form.filter);
      ASSERT_TRUE(w.Saved());
      for (int i = 0; i < 100; ++i) addABox(*window);  // more than the old file's pages hold
      const std::string caption = std::filesystem::path(written).filename().string();
      ASSERT_EQ(w.Caption(), caption + "*");
      const std::string before = readFile(folder + "/w.zkp");

      norvalis::testing::FolderFlag immutable(folder, FS_IMMUTABLE_FL);
      if (!immutable.applied()) GTEST_SKIP() << "the file system or the process cannot set a folder's flags";
      messages.boxes.clear();
      disk.fill();
      window->Item("mnuFileSave")->trigger();
      EXPECT_EQ(messages.texts(), std::vector<std::string>{"Die Datei \"" + path +
                                                           "\" kann nicht gespeichert werden: Auf dem Datenträger "
                                                           "ist kein Platz mehr für sie."});
      EXPECT_EQ(w.Caption(), caption + "*");
      EXPECT_FALSE(w.Saved());
      EXPECT_EQ(readFile(folder + "/w.zkp"), before) << "the old file as it was";

      disk.unfill();
      messages.boxes.clear();
      window->Item("mnuFileSave")->trigger();
      EXPECT_TRUE(messages.boxes.empty()) << messages.texts().front();
      EXPECT_EQ(w.Caption(), caption);
      EXPECT_NE(readFile(folder + "/w.zkp"), before);
      EXPECT_EQ(namesIn(folder), std::vector<std::string>{"w.zkp"});
    }
}

}  // namespace
}  // namespace mainwin::test
