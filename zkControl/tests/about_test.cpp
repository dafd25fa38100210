// The about box: the control's name right-aligned, the version line, closed by OK.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>

#include "Steuflor/zkDirWalk.h"
#include "Steuflor/zkSubClassing.h"
#include "support.h"

namespace {

using namespace steuflor::testing;

TEST(AboutBox, NamesTheControlRightAlignedWithTheVersion) {
  app();
  QWidget form;
  auto* sc = new zkSubClassing(&form);
  auto* walk = new zkDirWalk(&form);
  int right = -1;
  plat::qt::testing::whenOpen([&](QDialog* box) {
    auto* name = box->findChild<QLabel*>("lblControl");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->text(), "zkSubClassing");
    EXPECT_EQ(box->findChild<QLabel*>("lblVersion")->text(), "Version 3.7.199");
    right = name->geometry().right();
    screenshot(*box, "about_box");
    box->findChild<QPushButton*>("Command1")->click();
  });
  sc->AboutBox();
  EXPECT_NEAR(right, 209 - 350 / 15, 2);  // 350 twips inside the right edge

  plat::qt::testing::whenOpen([&](QDialog* box) {
    EXPECT_EQ(box->findChild<QLabel*>("lblControl")->text(), "zkDirWalk");
    EXPECT_NEAR(box->findChild<QLabel*>("lblControl")->geometry().right(), right, 2);
    box->reject();  // Escape
  });
  walk->AboutBox();
  EXPECT_EQ(walk->Version(), "3.7");
}

}  // namespace
