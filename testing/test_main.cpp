// The main function of every test program. Before the tests run it points the settings store
// into the build tree and selects Qt's offscreen platform, unless the caller has set either, so
// that a test run never touches the user's settings or needs a display, whether it is started
// through ctest or by hand.
//
// Each test process gets a settings folder of its own (test-config/<process id>), removed when
// the process ends, with Qt's own settings in it: ctest runs many test processes at once, and a
// setting one test stores (a copy with a frame, say) must not reach a test running beside it. Processes a test starts, and
// the fresh processes of death tests, inherit the folder and leave it to their parent. The same
// holds for the state, cache, data (the trash) and runtime folders.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

int main(int argc, char** argv) {
  std::string ownSettings;
  std::string ownRuntime;
  if (std::getenv("NORVALIS_CONFIG_HOME") == nullptr) {
    ownSettings = std::string(NORVALIS_TEST_CONFIG_HOME) + "/" + std::to_string(::getpid());
    std::error_code ignored;
    std::filesystem::remove_all(ownSettings, ignored);  // a folder left by an earlier process
    ::setenv("NORVALIS_CONFIG_HOME", ownSettings.c_str(), 1);
    // Qt keeps its own settings (the file dialog's last folders) under the user's config folder:
    // they go into the process's folder too.
    ::setenv("XDG_CONFIG_HOME", (ownSettings + "/xdg-config").c_str(), 1);
    // The state folder (the processor catalogue and its library list, the pass log), the
    // cache and data folders (the trash) and the runtime folder (the message sockets, the cut's
    // script copies) are the process's own too. The runtime folder lies below the system's
    // temporary folder, since a socket's path has a short limit, and is made private, as its
    // users require.
    ::setenv("XDG_STATE_HOME", (ownSettings + "/xdg-state").c_str(), 1);
    ::setenv("XDG_CACHE_HOME", (ownSettings + "/xdg-cache").c_str(), 1);
    ::setenv("XDG_DATA_HOME", (ownSettings + "/xdg-data").c_str(), 1);
    std::string pattern = (std::filesystem::temp_directory_path() / "norvalis-run-XXXXXX").string();
    if (::mkdtemp(pattern.data()) != nullptr) {
      ownRuntime = pattern;
      ::setenv("XDG_RUNTIME_DIR", ownRuntime.c_str(), 1);
    } else {
      ::unsetenv("XDG_RUNTIME_DIR");
    }
  }
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  ::setenv("NORVALIS_BIN_DIR", NORVALIS_BIN_DIR, 0);
  // The files earlier builds wrote, which every reader must read as those builds did.
  ::setenv("NORVALIS_OLD_FILES", NORVALIS_OLD_FILES, 0);
  // Property tests run with one seed and a bounded count, so a run is repeatable and quick; a
  // developer hunting further sets RC_PARAMS (say "seed=7 max_success=10000") to look wider.
  ::setenv("RC_PARAMS", "seed=20261230 max_success=100", 0);
  ::testing::InitGoogleTest(&argc, argv);
  const int result = RUN_ALL_TESTS();
  if (!ownSettings.empty()) {
    std::error_code ignored;  // a folder that cannot be removed only stays in the build tree
    std::filesystem::remove_all(ownSettings, ignored);
    if (!ownRuntime.empty()) std::filesystem::remove_all(ownRuntime, ignored);
  }
  return result;
}
