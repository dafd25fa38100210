#pragma once
// Fixtures of the editor program's tests: a world of its own per test (settings store, message
// folder, program folder and data folder with its "TestSets" and "Picture" folders), real
// bitmaps, the editor started as the program starts it, and its message boxes recorded.
#include <QApplication>
#include <QImage>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <spawn.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "norvalis/testing/files.h"
#include "platform/qt/testing/dialog_driver.h"
#include "platform/settings.h"
#include "platform/testing/messagebox_recorder.h"
#include "sampleeditor/app/frmStich.h"
#include "sampleeditor/app/mStichMain.h"
#include "sampleeditor/folders.h"
#include "sampleeditor/zkButtonList.h"
#include "sampleeditor/zkPictureBox.h"

namespace stich::app::testing {

using norvalis::testing::readFile;
using norvalis::testing::ScopedEnv;
using norvalis::testing::TempDir;
using norvalis::testing::writeFile;
using plat::qt::testing::application;
using plat::qt::testing::screenshot;
using plat::testing::MessageBoxRecorder;

// Starts this test program again in a process of its own that runs the one disabled test `name`
// ("Suite.DISABLED_Name"), in `folder`: the current folder may be one a test before removed. Its
// process id, or 0 when it could not be started.
inline pid_t startOwnTest(const std::string& name, const std::string& folder) {
  std::string filter = "--gtest_filter=" + name;
  std::string disabled = "--gtest_also_run_disabled_tests";
  char exe[] = "/proc/self/exe";
  char* argv[] = {exe, filter.data(), disabled.data(), nullptr};
  posix_spawn_file_actions_t actions;
  ::posix_spawn_file_actions_init(&actions);
  ::posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  pid_t child = 0;
  const int spawned = ::posix_spawn(&child, exe, &actions, nullptr, argv, environ);
  ::posix_spawn_file_actions_destroy(&actions);
  return spawned == 0 ? child : 0;
}

// Cancels with Escape every missing-files dialog that shows while it lives, and counts them.
class MissingFilesGuard {
 public:
  MissingFilesGuard() {
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      if (auto* dialog = dynamic_cast<frmError*>(QApplication::activeModalWidget()); dialog && dialog->isVisible()) {
        ++shown;
        QTest::keyClick(dialog, Qt::Key_Escape);
      }
    });
    timer_.start(10);
  }
  int shown = 0;

 private:
  QTimer timer_;
};

class Editor : public ::testing::Test {
 protected:
  Editor() {
    application();
    writeFile(program() + "/.keep", "");
    writeFile(sets() + ".keep", "");
    writeFile(pictures() + ".keep", "");
    plat::SaveSetting(kApplication, "Settings", "DataPath", "1");
    plat::SaveSetting(kApplication, "Settings", "DataPathCustom", data());
  }
  ~Editor() override {
    if (form) {
      form->State().m_Saved = true;
      form->close();
    }
  }

  std::string program() const { return root_.path() + "/program"; }
  std::string data() const { return root_.path() + "/data"; }
  std::string sets() const { return data() + "/TestSets/"; }
  std::string pictures() const { return data() + "/Picture/"; }

  // A real bitmap of w x h pixels at path.
  static std::string bitmap(const std::string& path, int w = 64, int h = 48) {
    writeFile(path, "");
    QImage image(w, h, QImage::Format_RGB888);
    image.fill(QColor(90, 140, 200));
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; x += 8) image.setPixelColor(x, y, QColor(240, 240, 240));
    EXPECT_TRUE(image.save(QString::fromStdString(path), "BMP"));
    return path;
  }

  // Starts the editor as the program does, shown at a fixed size; false when it ended at once.
  bool start(const std::string& commandLine = "") {
    form = Start(program(), commandLine);
    if (!form) return false;
    form->resize(900, 620);
    form->show();
    QApplication::processEvents();
    return true;
  }

  // Chooses tab 1 to 3 as a user does.
  void tab(int t) {
    form->TabStrip1->setCurrentIndex(t - 1);
    QApplication::processEvents();
  }

  // Types a name into the set-name box as a user does, over what it held.
  void typeSetName(const char* name) {
    QLineEdit* edit = form->cboSets->lineEdit();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, name);
  }

  // The texts of a list's column.
  static std::vector<std::string> column(const QTreeWidget* list, int c = 0) {
    std::vector<std::string> out;
    for (int i = 0; i < list->topLevelItemCount(); ++i) out.push_back(list->topLevelItem(i)->text(c).toStdString());
    return out;
  }

  // Selects the rows (from 1) of a list.
  static void select(QTreeWidget* list, std::initializer_list<int> rows) {
    list->clearSelection();
    for (int r : rows) list->topLevelItem(r - 1)->setSelected(true);
  }

  // Lists the picture folder in the chooser and adds every picture to the set.
  void addAllPictures() {
    form->ListFolder(pictures());
    form->btnÜA->click();
  }

  // A program folder with the shipped cutting script and the processor libraries it runs.
  void withCuttingScript() {
    const std::filesystem::path bin = std::getenv("NORVALIS_BIN_DIR");
    std::filesystem::create_directories(program() + "/Scripts");
    std::filesystem::copy_file(bin / "Scripts" / "Extract.zkr", program() + "/Scripts/Extract.zkr");
    for (const char* library : {"Fundor.so", "Feldrun.so"})
      std::filesystem::create_symlink(bin / library, program() + "/" + library);
  }
  // Two regions on tab 2, picture 2 on view, and a target folder for the cut regions.
  std::string prepareCut() {
    tab(2);
    form->btnROINew->click();
    form->btnROINew->click();
    const std::string target = root_.path() + "/regions/";
    std::filesystem::create_directories(target);
    form->m_PathROI = target;
    form->SelectPicture(2);
    return target;
  }

  // Clicks the class button of the class index.
  void classButton(int index) { QTest::mouseClick(form->zkButtonList1->Command1(index), Qt::LeftButton); }

  TempDir root_;
  ScopedEnv config_{"NORVALIS_CONFIG_HOME", root_.path() + "/config"};
  ScopedEnv runtime_{"XDG_RUNTIME_DIR", root_.path()};
  MessageBoxRecorder messages;
  std::unique_ptr<frmStich> form;
};

}  // namespace stich::app::testing
