#pragma once
// Fixtures shared by the editor's tests: a world of its own per test (settings store, message
// folder, program folder and data folder in one temporary folder), pictures, the hand-written
// set files under tests/data, and a scripted window.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "norvalis/testing/errors.h"
#include "norvalis/testing/files.h"
#include "platform/settings.h"
#include "sampleeditor/editor_state.h"
#include "sampleeditor/folders.h"

namespace stich::testing {

using norvalis::testing::errorOf;
using norvalis::testing::readFile;
using norvalis::testing::ScopedEnv;
using norvalis::testing::TempDir;
using norvalis::testing::writeFile;

// A hand-written set file of tests/data.
inline std::string fixture(const std::string& name) {
  return readFile(std::string(SAMPLEEDITOR_TEST_DATA) + "/" + name);
}

// root/program (the editor's folder), root/data (the data folder, chosen through "DataPath" "1")
// with its "TestSets" and "Picture" folders, and the settings store and message folder in root,
// so that tests running side by side never meet.
class World : public ::testing::Test {
 protected:
  World() {
    writeFile(program() + "/.keep", "");
    writeFile(sets() + ".keep", "");
    writeFile(pictures() + ".keep", "");
    plat::SaveSetting(kApplication, "Settings", "DataPath", "1");
    plat::SaveSetting(kApplication, "Settings", "DataPathCustom", data());
  }

  std::string program() const { return root_.path() + "/program"; }
  std::string data() const { return root_.path() + "/data"; }
  std::string sets() const { return data() + "/TestSets/"; }
  std::string pictures() const { return data() + "/Picture/"; }
  // Makes an (empty) picture file and returns its path.
  std::string picture(const std::string& path) const {
    writeFile(path, "BM");
    return path;
  }

  TempDir root_;
  ScopedEnv config_{"NORVALIS_CONFIG_HOME", root_.path() + "/config"};
  ScopedEnv runtime_{"XDG_RUNTIME_DIR", root_.path()};
};

// A window whose missing-pictures dialog runs a script and which records the pictures shown.
class ScriptedView : public EditorView {
 public:
  std::function<int32_t(EditorState&)> missingFiles = [](EditorState&) { return kExitCancelled; };
  std::vector<int32_t> shown;
  int32_t dialogs = 0;

  int32_t ShowMissingFiles(EditorState& state) override {
    ++dialogs;
    return missingFiles(state);
  }
  void ShowPicture(int32_t k) override { shown.push_back(k); }
};

}  // namespace stich::testing
