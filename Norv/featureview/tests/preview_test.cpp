// The preview form: a square client area with its size in the caption, the zoom as a factor,
// and the position kept in the settings store across closing and opening.
#include <QTest>
#include <gtest/gtest.h>

#include "featureview/preview.h"
#include "platform/qt/testing/dialog_driver.h"
#include "platform/qt/testing/wait.h"
#include "platform/settings.h"

namespace featureview {
namespace {

TEST(PreviewForm, AResizeSquaresTheClientAreaAndShowsItsSizeInTheCaption) {
  plat::qt::testing::application();
  frmPreView form;
  EXPECT_EQ(form.windowTitle(), QString::fromUtf8("Übersicht"));
  form.show();
  form.resize(400, 300);
  plat::qt::testing::waitPast(20);
  EXPECT_EQ(form.width(), 300);
  EXPECT_EQ(form.height(), 300);
  EXPECT_EQ(form.windowTitle(), "300,  300");
  EXPECT_EQ(form.picPreView().geometry(), QRect(0, 0, 300, 300));

  form.resize(200, 260);
  plat::qt::testing::waitPast(20);
  EXPECT_EQ(form.size(), QSize(260, 260)) << "higher than wide: the width follows the height";
  EXPECT_EQ(form.windowTitle(), "260,  260");
}

TEST(PreviewForm, ZoomIsKeptAsAFactor) {
  plat::qt::testing::application();
  frmPreView form;
  EXPECT_EQ(form.Zoom(), 100);
  form.Zoom(250);
  EXPECT_DOUBLE_EQ(form.ZoomFactor(), 2.5);
  EXPECT_EQ(form.Zoom(), 250);
}

TEST(PreviewForm, ClosingAndOpeningAgainRestoresThePosition) {
  plat::qt::testing::application();
  {
    frmPreView form;
    form.show();
    form.move(123, 77);
    form.resize(180, 180);
    plat::qt::testing::waitPast(20);
    form.close();
  }
  EXPECT_NE(plat::GetSetting("Norvalis2", "PreView", "Left", ""), "");
  frmPreView again;
  EXPECT_EQ(again.pos(), QPoint(123, 77));
  EXPECT_EQ(again.height(), 180);
}

}  // namespace
}  // namespace featureview
