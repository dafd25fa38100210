#pragma once
// The example workspace opened as the program opens it on its command line, on the real kernel
// library and processor libraries, with German texts: in a data folder of the test's own that
// holds a copy of the examples, with settings and message boxes of the test's own.
#include <filesystem>

#include "test_support.h"

namespace mainwin::test {

class ExampleWorkbench {
 public:
  ExampleWorkbench() {
    application();
    texts::SetLanguage(texts::Language::German);
  }
  // Starts the workbench on Projects/Beispiel.zkp; false (with the first message shown) when it
  // does not start.
  bool Start() {
    std::filesystem::copy(MAINWIN_EXAMPLES, data.path(), std::filesystem::copy_options::recursive);
    workbench_ = std::make_unique<RealWorkbench>(settings, data, std::vector<std::string>{data / "Projects/Beispiel.zkp"});
    return workbench_->Start();
  }
  MainWindow& Main() { return workbench_->Main(); }
  std::string FirstMessage() const { return messages.boxes.empty() ? "" : messages.boxes[0].text; }

  SettingsScope settings;
  TempDir data;
  plat::testing::MessageBoxRecorder messages;

 private:
  std::unique_ptr<RealWorkbench> workbench_;
};

}  // namespace mainwin::test
