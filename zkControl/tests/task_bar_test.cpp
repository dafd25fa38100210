// zkTaskBar on a QMdiArea: button geometry, activation and minimised windows.
#include <gtest/gtest.h>

#include <QMdiSubWindow>
#include <QTest>
#include <QTextEdit>

#include "Steuflor/zkAlignLayout.h"
#include "Steuflor/zkTaskBar.h"
#include "norvalis/testing/errors.h"
#include "platform/qt/testing/wait.h"
#include "support.h"

namespace {

using namespace steuflor::testing;

// An MDI form of 400 x 300 pixels with a task bar docked at the top over its area.
struct MdiForm {
  struct AppFirst {
    AppFirst() { app(); }
  } appFirst;
  QWidget mdiForm;
  zkTaskBar* bar = new zkTaskBar(&mdiForm);
  QMdiArea* area = new QMdiArea(&mdiForm);

  MdiForm() {
    mdiForm.resize(400, 300);
    auto* layout = new zkAlignLayout(&mdiForm);
    bar->InitProperties();
    bar->Align(1);
    layout->addWidget(bar);
    layout->addWidget(area);
  }
  QMdiSubWindow* add(const char* title) {
    QMdiSubWindow* w = area->addSubWindow(new QTextEdit);
    w->setWindowTitle(title);
    return w;
  }
};

TEST(TaskBar, ButtonsShareTheRowAndFollowTheWindows) {
  MdiForm f;
  QWidget& mdiForm = f.mdiForm;
  zkTaskBar* bar = f.bar;
  QMdiArea* area = f.area;
  bar->resize(400, 24);
  std::vector<QMdiSubWindow*> windows;
  for (const char* title : {"Bild", "Bild (2)", "Protokoll"}) windows.push_back(f.add(title));
  bar->Forms(area);
  mdiForm.show();
  for (QMdiSubWindow* w : windows) w->show();
  area->setActiveSubWindow(windows[1]);
  QApplication::processEvents();

  ASSERT_EQ(bar->Entries().size(), 3u);
  EXPECT_EQ(bar->width(), 400);
  QRect r;
  const int lefts[] = {1, 133, 265};
  for (int i = 1; i <= 3; ++i) {
    ASSERT_TRUE(bar->GetButtonRect(i, r));
    EXPECT_EQ(r.left(), lefts[i - 1]);
    EXPECT_EQ(r.right() - r.left(), 129);
  }
  EXPECT_EQ(bar->ActiveIndex(), 2);
  EXPECT_EQ(bar->ButtonAtPoint(140, 10), 2);
  EXPECT_EQ(bar->ButtonAtPoint(0, 10), 0);
  screenshot(mdiForm, "task_bar");

  windows[2]->showMinimized();  // hidden at the next update, its button stays
  plat::qt::testing::waitPast(10);
  bar->RefreshButtons(area->activeSubWindow());
  EXPECT_FALSE(windows[2]->isVisible());
  EXPECT_EQ(bar->Entries().size(), 3u);
  ASSERT_TRUE(bar->GetButtonRect(3, r));
  QTest::mouseClick(bar, Qt::LeftButton, {}, r.center());
  EXPECT_TRUE(windows[2]->isVisible());
  EXPECT_FALSE(windows[2]->isMinimized());

  windows[0]->setProperty("ShowInTaskbar", false);
  delete windows[1];
  bar->RefreshButtons(area->activeSubWindow());
  EXPECT_EQ(bar->Entries().size(), 1u);
  EXPECT_EQ(bar->Entries()[0].Title, "Protokoll");
}

// A hidden bar gives back the minimised windows it hid and leaves them alone until shown again.
TEST(TaskBar, HiddenBarNoLongerHidesMinimisedWindows) {
  MdiForm f;
  zkTaskBar* bar = f.bar;
  QMdiArea* area = f.area;
  bar->Forms(area);
  f.mdiForm.show();
  std::vector<QMdiSubWindow*> windows;
  for (const char* title : {"Bild", "Protokoll"}) {
    windows.push_back(f.add(title));
    windows.back()->show();
  }
  windows[1]->showMinimized();
  area->setActiveSubWindow(windows[0]);
  QApplication::processEvents();
  bar->RefreshButtons(area->activeSubWindow());
  ASSERT_FALSE(windows[1]->isVisible());

  bar->hide();
  EXPECT_TRUE(windows[1]->isVisible());
  area->setActiveSubWindow(nullptr);
  area->setActiveSubWindow(windows[0]);
  windows[0]->setWindowTitle("Bild (2)");
  plat::qt::testing::waitPast(10);
  EXPECT_TRUE(windows[1]->isVisible());

  bar->show();
  QApplication::processEvents();
  EXPECT_FALSE(windows[1]->isVisible());
  ASSERT_EQ(bar->Entries().size(), 2u);
  EXPECT_EQ(bar->Entries()[0].Title, "Bild (2)");
  screenshot(f.mdiForm, "task_bar_hidden_and_shown");
}

TEST(TaskBar, WidthsOfManyButtonsAndOnlyOnMdiForms) {
  MdiForm f;
  zkTaskBar* bar = f.bar;
  for (int i = 0; i < 20; ++i) f.add(std::to_string(i).c_str());
  bar->Forms(f.area);
  f.mdiForm.show();
  bar->RefreshButtons(nullptr);
  QRect r;
  ASSERT_TRUE(bar->GetButtonRect(1, r));
  EXPECT_EQ(r.width() - 1, 17);

  QWidget plain;
  zkTaskBar misplaced(&plain);
  auto e = norvalis::testing::errorOf([&] { misplaced.InitProperties(); });
  EXPECT_EQ(e.number(), 20000);
  EXPECT_EQ(e.source(), "TaskBar");
}

}  // namespace
