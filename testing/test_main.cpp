// The main function of every test program. Before the tests run it points the settings store
// into the build tree and selects Qt's offscreen platform, unless the caller has set either, so
// that a test run never touches the user's settings or needs a display, whether it is started
// through ctest or by hand.
#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
  ::setenv("NORVALIS_CONFIG_HOME", NORVALIS_TEST_CONFIG_HOME, 0);
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  ::setenv("NORVALIS_BIN_DIR", NORVALIS_BIN_DIR, 0);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
