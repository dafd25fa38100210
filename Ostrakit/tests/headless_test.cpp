// A program without windows loads and uses the library without a display.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <cstdlib>

#include "Ostrakit/zkCommon.h"
#include "Ostrakit/zkScreen.h"
#include "Ostrakit/zkToolTip.h"
#include "test_support.h"

namespace {

using namespace ostrakit;
namespace ot = ostrakit::testing;

// Runs in a fresh process (the death-test machinery starts the test program again), with no
// display at all: a Qt member that tried to reach one would end the process.
TEST(Headless, TheLibraryNeedsNoDisplayUntilAQtMemberIsCalled) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        ::unsetenv("DISPLAY");
        ::unsetenv("WAYLAND_DISPLAY");
        ::setenv("QT_QPA_PLATFORM", "xcb", 1);
        bool ok = zkCommon().Insert("|1 von |2", 3, 4) == "3 von 4";
        for (const char* name : {"Ostrakit.zkScreen", "Ostrakit.zkPrinter", "Ostrakit.zkSystemMetrics",
                                 "Ostrakit.zkSystemColors", "Ostrakit.zkForm", "Ostrakit.zkToolTip",
                                 "Ostrakit.zkPathDialog", "Ostrakit.zkWindowProc"})
          ok = ok && CreateObject(name) != nullptr;
        zkToolTip tip;
        tip.Init();  // no application: stays uninitialised
        ok = ok && tip.hwnd() == nullptr && zkSystemColors().BtnFace() != 0;
        try {
          zkScreen().WidthTwips();
          ok = false;
        } catch (const plat::AutomationError& e) {
          ok = ok && e.number() == errInvalidCall;
        }
        std::exit(ok && QCoreApplication::instance() == nullptr ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
