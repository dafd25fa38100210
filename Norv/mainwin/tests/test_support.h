#pragma once
// Fixtures of the main-window tests: the offscreen application, a settings store of the test's
// own, a kernel port that plays the kernel library, a main window on the small testing catalogue,
// workspace files made from that catalogue, and screenshots in the test output folder.
#include <QApplication>
#include <QDir>
#include <QTest>
#include <QTextEdit>
#include <gtest/gtest.h>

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
#include "engine/kernel_port.h"
#include "engine/korvund_port.h"
#include "mainwin/main_window.h"
#include "mainwin/services.h"
#include "mainwin/startup.h"
#include "norvalis/testing/files.h"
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
// and no splash screen. The settings go into `settings`.
class RealWorkbench {
 public:
  RealWorkbench(SettingsScope& settings, const TempDir& data, std::vector<std::string> arguments) {
    settings.Set("ProcPath", MAINWIN_PROGRAM_FOLDER);
    settings.Set("DataPath", "1");
    settings.Set("DataPathCustom", data.path());
    settings.Set("NoSplash", "True");
    env_.ProgramFolder = program_.path();
    env_.Arguments = std::move(arguments);
    env_.LocaleName = "de_DE";
    env_.DatabasePort = &databasePort_;
    env_.EnginePort = &enginePort_;
  }
  bool Start() { return workbench_.Start(env_); }
  MainWindow& Main() { return *workbench_.Main(); }

 private:
  TempDir program_;
  procdb::KorvundPort databasePort_;
  engine::KorvundPort enginePort_;
  Environment env_;
  Workbench workbench_;
};

// Plays the kernel library for the run engine: every export exists, every call succeeds unless
// `onCall` says otherwise, and texts handed to `protocol`, `warning` or `error` are fetched once.
class FakeEnginePort : public engine::KernelPort {
 public:
  std::function<bool(const std::string& exportName)> onCall;
  std::vector<std::string> calls;
  std::vector<int32_t> messages;
  std::string protocol, warning, error;
  int resets = 0;

  int32_t addClientWindow(HWND) override { return -1; }
  int32_t removeClientWindow(HWND) override { return -1; }
  void setMainWindow(HWND) override {}
  void resetState() override { ++resets; }
  void freeState() override {}
  void setSafety(bool) override {}
  void setAppPath(const std::string&) override {}
  void setProjectPath(const std::string&) override {}
  void setLanguage(int32_t) override {}
  bool offersStreamDeletion() override { return true; }
  void* loadFunction(const std::string&, const std::string&, void*& module) override {
    module = this;
    return this;
  }
  void freeLibrary(void*) override {}
  void deleteAll() override {}
  void deleteStream(int32_t) override {}
  void resetWarningCount() override {}
  int32_t warningCount() override { return warning.empty() ? 0 : 1; }
  void selectFirstPin() override {}
  void putData(const engine::CallParameters&, SAFEARRAY*) override {}
  bool callFunction(void*, const std::string&, const std::string& exportName) override {
    calls.push_back(exportName);
    return onCall ? onCall(exportName) : true;
  }
  bool getParameters(engine::CallParameters&) override { return false; }
  bool takeError(std::string& text) override { return take(error, text); }
  bool takeWarning(std::string& text) override { return take(warning, text); }
  bool takeProtocol(std::string& text) override { return take(protocol, text); }
  void setError(const std::string& text) override { error += text; }
  void addWarning(const std::string& text) override { warning += text; }
  void sendMessage(int32_t message, int32_t, int32_t) override { messages.push_back(message); }

 private:
  static bool take(std::string& from, std::string& to) {
    if (from.empty()) return false;
    to = from;
    from.clear();
    return true;
  }
};

// Writes a workspace of the testing catalogue's boxes, the first feeding the second when there
// are two, and returns its path. By default "Bild lesen" feeds "Negation": two calls per pass.
inline std::string writeWorkspace(const TempDir& dir, const std::string& name,
                                  std::vector<const char*> funIds = {kSourceId, kNegateId}) {
  board::Board b;
  b.ProcessorDatabase = procdb::testing::smallTestingCatalogue();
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
  ~MainWindowTest() override {
    messages.answerWith(plat::IDNO);
    if (window) window->CloseByProgram();
    window.reset();
  }

  std::string protocolText() const { return window->ProtocolPane().toPlainText().toStdString(); }
  bool enabled(const char* item) const { return window->Item(item)->isEnabled(); }
  bool buttonEnabled(int position) const { return window->ToolBar1Button(position)->isEnabled(); }
  int picture(int position) const { return MainWindow::Picture(window->ToolBar1Button(position)); }

  SettingsScope settings;
  TempDir program;
  TempDir data;
  FakeEnginePort port;
  plat::testing::MessageBoxRecorder messages;
  std::unique_ptr<MainWindow> window;
};

}  // namespace mainwin::test
