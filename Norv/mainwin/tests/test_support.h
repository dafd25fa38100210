#pragma once
// Fixtures of the main-window tests: the offscreen application, a settings store of the test's
// own, a kernel port that plays the kernel library, a main window on the small testing catalogue,
// workspace files made from that catalogue, and screenshots in the test output folder.
#include <QApplication>
#include <QDir>
#include <QTest>
#include <QTextEdit>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Ostrakit/zkCommon.h"
#include "board/board.h"
#include "board/boxes.h"
#include "board/connections.h"
#include "board/wiring.h"
#include "board/zkp_file.h"
#include "engine/testing/fake_kernel_port.h"
#include "kernel_client/kernel_port.h"
#include "kernel_client/korvund_port.h"
#include "mainwin/main_window.h"
#include "mainwin/services.h"
#include "mainwin/startup.h"
#include "norvalis/testing/files.h"
#include "platform/qt/param_dialog.h"
#include "platform/qt/testing/dialog_driver.h"
#include "platform/settings.h"
#include "platform/testing/messagebox_recorder.h"
#include "procdb/korvund_port.h"
#include "procdb/testing/fake_catalogue.h"
#include "texts/texts.h"

namespace mainwin::test {

using norvalis::testing::ScopedEnv;
using norvalis::testing::TempDir;
using procdb::testing::kNegateId;
using procdb::testing::kSourceId;
using procdb::testing::kThresholdId;
using procdb::testing::kViewId;

inline QApplication& application() { return plat::qt::testing::application(); }

using plat::qt::testing::screenshot;

// Shows a message box as the program shows it (the recorder only kept its request) and saves a
// picture of it as build/test-output/<name>.png.
inline void screenshotMessage(const plat::MessageBoxRequest& request, const std::string& name) {
  plat::qt::testing::whenOpen([name](QDialog* box) {
    screenshot(*box, name);
    box->accept();
  });
  plat::qt::showMessageBox(request);
}

// The names in a folder, sorted.
inline std::vector<std::string> namesIn(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(folder)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// A settings store of the test's own, and the program's settings in it.
class SettingsScope {
 public:
  void Set(const std::string& key, const std::string& value) {
    plat::SaveSetting("Norvalis2", "Settings", key, value);
  }
  void SetMain(const std::string& key, const std::string& value) {
    plat::SaveSetting("Norvalis2", "Main", key, value);
  }
  std::string Get(const std::string& section, const std::string& key) const {
    return plat::GetSetting("Norvalis2", section, key, "<none>");
  }

 private:
  TempDir dir_;
  ScopedEnv env_{"NORVALIS_CONFIG_HOME", dir_.path()};
};

// The workbench as the program starts it, on the real kernel library and the processor libraries
// of the program folder: `data` is the data folder, `arguments` the command line, German texts
// and no splash screen. The settings go into `settings`; the program's own folder (where the
// processor database goes) is `programFolder`, or a fresh one.
class RealWorkbench {
 public:
  RealWorkbench(SettingsScope& settings, const TempDir& data, std::vector<std::string> arguments,
                const std::string& programFolder = {}) {
    settings.Set("ProcPath", MAINWIN_PROGRAM_FOLDER);
    settings.Set("DataPath", "1");
    settings.Set("DataPathCustom", data.path());
    settings.Set("NoSplash", "True");
    env_.ProgramFolder = programFolder.empty() ? program_.path() : programFolder;
    env_.Arguments = std::move(arguments);
    env_.LocaleName = "de_DE";
    env_.DatabasePort = &databasePort_;
    env_.Describer = MAINWIN_DESCRIBER;  // as the program describes its libraries
    env_.EnginePort = &enginePort_;
  }
  bool Start() { return workbench_.Start(env_); }
  MainWindow& Main() { return *workbench_.Main(); }
  Workbench& Bench() { return workbench_; }

 private:
  TempDir program_;
  procdb::KorvundPort databasePort_;
  engine::KorvundPort enginePort_;
  Environment env_;
  Workbench workbench_;
};

// The last document window of kind T (docs::frmDocPic, ...) that the main window holds; null
// when it holds none.
template <class T>
T* lastDocWindow(MainWindow& window) {
  T* found = nullptr;
  for (docs::DocWindow* w : window.DocWindows())
    if (auto* t = qobject_cast<T*>(w)) found = t;
  return found;
}

// Writes a workspace of the testing catalogue's boxes, the first feeding the second when there
// are two, and returns its path. By default "Bild lesen" feeds "Negation": two calls per pass.
inline std::string writeWorkspace(const TempDir& dir, const std::string& name,
                                  std::vector<const char*> funIds = {kSourceId, kNegateId},
                                  const std::string& scriptFile = {},
                                  const std::function<void(board::Board&)>& edit = {}) {
  board::Board b;
  b.ProcessorDatabase = procdb::testing::smallTestingCatalogue();
  b.ScriptFile = scriptFile;
  int32_t x = 40;
  for (const char* id : funIds) {
    EXPECT_TRUE(board::brdProz::AddBox(b, id));
    board::pbProcessor& box = b.Boxes.back();
    box.Frame.X1 = x;
    box.Frame.Y1 = 60;
    board::brdProz::LayoutBox(b, box);
    x += 180;
  }
  if (funIds.size() == 2) {
    board::pbConnector c;
    c.ProzOut = 1;
    c.PinOut = 1;
    c.ProzIn = 2;
    c.PinIn = 1;
    b.Connections.push_back(c);
    board::brdCommFun::ChooseConnectionType(b, b.ConnCount(), -1);
    board::brdConn::Route(b, b.ConnCount(), false);
  }
  if (edit) edit(b);
  const std::string path = dir / name;
  board::brdSave::SaveBin_20(b, path);
  return path;
}

// A main window on the testing catalogue with the fake kernel, its settings in a store of its
// own, its program folder a fresh folder, shown offscreen.
class MainWindowTest : public ::testing::Test {
 protected:
  MainWindowTest() {
    application();
    texts::SetLanguage(texts::Language::German);
    startWindow();
  }
  ~MainWindowTest() override {
    messages.answerWith(plat::IDNO);
    if (window) window->CloseByProgram();
    window.reset();
  }

  // Makes `window` anew, as the fixture made it.
  void startWindow() {
    MainWindowContext context;
    context.ProgramFolder = program.path();
    context.ProcessorFolder = program.path();
    context.Catalogue = procdb::testing::smallTestingCatalogue();
    context.EnginePort = &port;
    window = std::make_unique<MainWindow>(std::move(context));
    window->CreateEngine();
    window->LoadSettings();
    window->show();
    QApplication::processEvents();
  }

  std::string protocolText() const { return window->ProtocolPane().toPlainText().toStdString(); }
  bool enabled(const char* item) const { return window->Item(item)->isEnabled(); }
  bool buttonEnabled(int position) const { return window->ToolBar1Button(position)->isEnabled(); }
  int picture(int position) const { return MainWindow::Picture(window->ToolBar1Button(position)); }

  SettingsScope settings;
  TempDir program;
  TempDir data;
  engine::testing::FakeKernelPort port;
  plat::testing::MessageBoxRecorder messages;
  std::unique_ptr<MainWindow> window;
};

}  // namespace mainwin::test
