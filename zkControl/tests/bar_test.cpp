// zkBar on a demo form: a "Protokoll" bar at the bottom and a "Projektexplorer" bar at the left.
#include <gtest/gtest.h>

#include <QMdiArea>
#include <cmath>
#include <QTest>
#include <QTextEdit>
#include <QTreeWidget>

#include "Ostrakit/zkSave.h"
#include "Ostrakit/zkWindow.h"
#include "Steuflor/zkAlignLayout.h"
#include "Steuflor/zkBar.h"
#include "support.h"

namespace {

using namespace steuflor::testing;

// A font whose text height is 13 pixels, the caption height the system's examples use.
QFont captionFont() {
  for (int px = 8; px < 20; ++px) {
    QFont f("DejaVu Sans");
    f.setPixelSize(px);
    if (QFontMetrics(f).height() == 13) return f;
  }
  ADD_FAILURE() << "no font of text height 13";
  return QFont();
}

// The main window's layout: the protocol pane at the bottom, the project explorer at the left.
struct DemoForm {
  struct AppFirst {
    AppFirst() { app(); }
  } appFirst;
  QWidget form;
  zkBar* protocol;
  zkBar* explorer;
  QTextEdit* text;

  DemoForm() {
    app();
    form.resize(640, 420);
    auto* layout = new zkAlignLayout(&form);
    protocol = makeBar("Protokoll", 2, 1815);
    explorer = makeBar("Projektexplorer", 3, 3285);
    text = new QTextEdit(protocol);
    text->setPlainText("Workspace geladen.\nLauf beendet: 12 Prozessoren, 0 Fehler.");
    auto* tree = new QTreeWidget(explorer);
    tree->setHeaderHidden(true);
    auto* project = new QTreeWidgetItem(tree, QStringList{"Projekte"});
    new QTreeWidgetItem(project, QStringList{"Beispiel.zkp"});
    tree->expandAll();
    auto* area = new QMdiArea(&form);
    layout->addWidget(protocol);
    layout->addWidget(explorer);
    layout->addWidget(area);
    form.show();
  }

  zkBar* makeBar(const char* caption, int align, double normalSize) {
    auto* bar = new zkBar(&form);
    bar->setObjectName(caption);
    bar->InitProperties();
    bar->Font(captionFont());
    bar->Align(align);
    bar->Caption(caption);
    bar->MaxButton(false);
    bar->NormalSize(normalSize);
    if (align == 3) bar->ExtWidth(normalSize);
    else bar->ExtHeight(normalSize);
    return bar;
  }
};

TEST(Bar, MinimumSizesAndButtonSlots) {
  DemoForm d;
  EXPECT_EQ(d.protocol->MinSizePixels(), 13 * 4 + 5);  // 57
  EXPECT_EQ(d.explorer->MinSizePixels(), 13 * 3 + 5);  // 44: no maximise button
  d.explorer->MaxButton(true);
  EXPECT_EQ(d.explorer->MinSizePixels(), 57);
  d.explorer->MaxButton(false);

  // Left bar without maximise: minimise, restore, close side by side at the right end.
  const int SW = d.explorer->width(), R = 5, th = 13;
  EXPECT_FALSE(d.explorer->Button(2)->isVisible());
  EXPECT_EQ(d.explorer->Button(3)->geometry(), QRect(SW - R - th, 0, th, th));
  EXPECT_EQ(d.explorer->Button(1)->geometry(), QRect(SW - R - 2 * th, 0, th, th));
  EXPECT_EQ(d.explorer->Button(0)->geometry(), QRect(SW - R - 3 * th, 0, th, th));
  EXPECT_EQ(d.explorer->ClientAreaPixels(), QRect(0, th, SW - R, d.explorer->height() - th));
  EXPECT_EQ(d.protocol->MinSize(), 13 * 15);  // the caption strip, in twips
}

TEST(Bar, MinimiseRestoreAndCloseKeepTheNormalSize) {
  DemoForm d;
  std::vector<int32_t> clicks;
  d.explorer->ButtonClick = [&](int32_t& b) { clicks.push_back(b); };
  EXPECT_EQ(d.explorer->width(), 219);  // 3285 twips
  QTest::mouseClick(d.explorer->Button(0), Qt::LeftButton, {}, {5, 5});
  EXPECT_EQ(d.explorer->WindowState(), zkMinimized);
  EXPECT_EQ(d.explorer->width(), 13 + 2);
  EXPECT_TRUE(d.explorer->CaptionLabel()->TextVertikal());
  EXPECT_FALSE(d.explorer->Content()->isVisible());
  screenshot(d.form, "bar_explorer_minimised");
  QTest::mouseClick(d.explorer->Button(1), Qt::LeftButton, {}, {5, 5});
  EXPECT_EQ(d.explorer->WindowState(), zkNormal);
  EXPECT_EQ(d.explorer->width(), 219);
  EXPECT_TRUE(d.explorer->Content()->isVisible());

  d.protocol->WindowState(1);
  EXPECT_EQ(d.protocol->height(), 13 + 2);
  d.protocol->WindowState(3);
  EXPECT_EQ(d.protocol->height(), 0);
  d.protocol->WindowState(0);
  EXPECT_EQ(d.protocol->height(), 121);  // 1815 twips again
  d.explorer->WindowState(7);
  EXPECT_EQ(clicks, (std::vector<int32_t>{1, 0, 7}));
}

TEST(Bar, DragStopsAtTheLimitsOrJumpsToMinimised) {
  DemoForm d;
  zkBar* bar = d.protocol;
  ASSERT_TRUE(bar->HeightZone().has_value());
  const int m = bar->MinSizePixels(), formH = d.form.height();
  int resizes = 0;
  bar->Resize = [&] { ++resizes; };
  QTest::mousePress(bar, Qt::LeftButton, {}, {100, 2});
  ASSERT_TRUE(bar->IsDragging());
  QTest::mouseMove(bar, {100, -1000});  // far above the form: the band stops m below its top
  EXPECT_EQ(bar->mapTo(&d.form, bar->DragBand().topLeft()).y(), m);
  QTest::mouseRelease(bar, Qt::LeftButton, {}, {100, -1000});
  EXPECT_EQ(bar->WindowState(), zkNormal);
  EXPECT_EQ(bar->height(), formH - m);
  EXPECT_GE(resizes, 3);

  QTest::mousePress(bar, Qt::LeftButton, {}, {100, 2});
  QTest::mouseRelease(bar, Qt::LeftButton, {}, {100, bar->height() + 50});  // below the minimum
  EXPECT_EQ(bar->WindowState(), zkMinimized);

  // A right-docked bar measures its minimum on its own side.
  bar->WindowState(0);
  bar->ExtHeight(1815);
  d.explorer->Align(4);
  d.explorer->Refresh();
  const int w = d.explorer->width();
  ASSERT_TRUE(d.explorer->WidthZone().has_value());
  EXPECT_EQ(*d.explorer->WidthZone(), QRect(QPoint(0, 0), QPoint(6, d.explorer->height())));
  QTest::mousePress(d.explorer, Qt::LeftButton, {}, {2, 100});
  EXPECT_TRUE(d.explorer->IsDragging());
  QTest::mouseRelease(d.explorer, Qt::LeftButton, {}, {2 + w - 30, 100});  // narrower than 44
  EXPECT_EQ(d.explorer->WindowState(), zkMinimized);
  d.explorer->WindowState(0);
  QTest::mousePress(d.explorer, Qt::LeftButton, {}, {2, 100});
  QTest::mouseRelease(d.explorer, Qt::LeftButton, {}, {-30, 100});  // 32 pixels wider
  EXPECT_EQ(d.explorer->WindowState(), zkNormal);
  EXPECT_EQ(d.explorer->width(), w + 32);
}

TEST(Bar, UndockAndDockBack) {
  DemoForm d;
  zkBar* bar = d.protocol;
  bar->AllowUndocking(true);
  const int height = bar->height();
  bar->WindowState(zkUndocked);
  EXPECT_EQ(bar->WindowState(), zkUndocked);
  EXPECT_FALSE(bar->isVisible());
  QWidget* floating = d.text->window();
  ASSERT_NE(floating, &d.form);
  EXPECT_TRUE(floating->isVisible());
  EXPECT_EQ(floating->windowTitle(), "Protokoll");
  screenshot(*floating, "bar_undocked_window");

  // The title bar double-clicked: the bar docks back in its state, with its size.
  ostrakit::SendMessage(floating, ostrakit::WM_NCLBUTTONDBLCLK, ostrakit::HTCAPTION, 0);
  QApplication::processEvents();
  EXPECT_EQ(bar->WindowState(), zkNormal);
  EXPECT_TRUE(bar->isVisible());
  EXPECT_EQ(bar->height(), height);
  EXPECT_EQ(d.text->window(), &d.form);
  EXPECT_GT(bar->UndockedBar()->Width(), 0);  // the place is remembered

  // Closing the floating window by its close box closes the bar.
  bar->WindowState(zkUndocked);
  floating = d.text->window();
  ostrakit::SendMessage(floating, ostrakit::WM_SYSCOMMAND, ostrakit::SC_CLOSE, 0);
  QApplication::processEvents();
  EXPECT_EQ(bar->WindowState(), zkClosed);
  EXPECT_FALSE(bar->isVisible());
  EXPECT_EQ(d.text->window(), &d.form);
}

// On a form without an align layout nothing places the bar again: docking back leaves a bottom
// bar at its height plus 200 twips from the top, a side bar where it was.
TEST(Bar, ABarDockedBackOnAFormWithoutAlignLayoutTakesItsHeightPlus200TwipsAsTop) {
  app();
  for (const int align : {2, 3}) {
    SCOPED_TRACE(align);
    QWidget form;
    form.resize(640, 420);
    auto* bar = new zkBar(&form);
    bar->InitProperties();
    bar->Align(align);
    bar->Caption("Protokoll");
    bar->NormalSize(1815);
    if (align == 3) {
      bar->ExtWidth(1815);
    } else {
      bar->ExtHeight(1815);
    }
    bar->ExtTop(600);
    new QTextEdit(bar);
    form.show();
    bar->AllowUndocking(true);
    bar->WindowState(zkUndocked);
    ASSERT_EQ(bar->WindowState(), zkUndocked);
    // The floating window's title bar double-clicked docks the bar back.
    ostrakit::SendMessage(bar->Content()->window(), ostrakit::WM_NCLBUTTONDBLCLK, ostrakit::HTCAPTION, 0);
    QApplication::processEvents();
    ASSERT_EQ(bar->WindowState(), zkNormal);
    const double twips = steuflor::TwipsPerPixelY();
    if (align == 3) {
      EXPECT_NEAR(bar->ExtTop(), 600, twips);
    } else {
      EXPECT_NEAR(bar->ExtTop(), bar->ExtHeight() + 200, twips);
    }
  }
}

TEST(Bar, LayoutIsSavedAndRestored) {
  DemoForm d;
  zkSave save;
  save.Application = "NorvalisTests";
  save.Section = "BarLayout";
  d.explorer->ExtWidth(4000);
  d.protocol->WindowState(1);
  save.WriteZkBar(*d.explorer);
  save.WriteZkBar(*d.protocol);

  DemoForm again;
  save.ReadZkBar(*again.explorer, 3285);
  save.ReadZkBar(*again.protocol, 1815);
  EXPECT_EQ(again.explorer->WindowState(), zkNormal);
  EXPECT_EQ(again.explorer->width(), d.explorer->width());
  EXPECT_EQ(again.protocol->WindowState(), zkMinimized);
  again.protocol->WindowState(0);
  EXPECT_EQ(again.protocol->height(), 121);

  zkPropertyBag bag;  // the form's property bag
  d.explorer->WriteProperties(bag);
  EXPECT_EQ(bag.ReadProperty("Caption").toString(), "Projektexplorer");
  EXPECT_FALSE(bag.Contains("SizeMode"));  // the default is not stored
  zkBar loaded;
  loaded.ReadProperties(zkPropertyBag());
  EXPECT_EQ(loaded.Caption(), "lbl");
  EXPECT_EQ(loaded.SizeMode(), zkRIGHT);
  EXPECT_EQ(loaded.BackColor(), 0x00FFFFFFu);
  loaded.LimitLeft(-300);
  EXPECT_EQ(loaded.LimitLeft(), 0);
  loaded.LimitLeft(1000);
  EXPECT_EQ(loaded.LimitLeft(), 1005);
}

// A normal size in the settings beyond what a pixel count holds (a damaged setting) made the
// protocol pane 0 pixels high, or a few, when it was restored: the pane started minimised with
// the normal size 0 and was gone for good after Restore. It is kept at the largest size instead,
// which the pane's form then bounds.
TEST(Bar, ANormalSizeBeyondAPixelCountKeepsThePaneRestorable) {
  for (const char* stored : {"1E+30", "40000000000", "64424510940"}) {
    SCOPED_TRACE(stored);
    DemoForm d;
    zkSave save;
    save.Application = "NorvalisTests";
    save.Section = "BarHugeNormalSize";
    save.WriteS("Protokoll_NS", stored);
    save.WriteS("Protokoll_WS", "0");
    save.ReadZkBar(*d.protocol, 1815, 0, true);
    d.protocol->WindowState(zkMinimized);
    d.protocol->WindowState(zkNormal);
    EXPECT_EQ(d.protocol->WindowState(), zkNormal);
    EXPECT_GE(d.protocol->height(), d.protocol->MinSizePixels());
    EXPECT_LE(d.protocol->height(), d.form.height());
  }
}

TEST(Bar, ClientAreaOfAWideFormIsNotCutTo16Bits) {
  app();
  QWidget form;
  form.resize(3000, 2600);
  auto* layout = new zkAlignLayout(&form);
  auto* bar = new zkBar(&form);
  bar->InitProperties();
  bar->Font(captionFont());
  bar->Align(2);
  bar->Caption("Protokoll");
  bar->ExtHeight(1815);
  new QTextEdit(bar);
  layout->addWidget(bar);
  form.show();
  const QRect client = bar->ClientAreaPixels();
  const double tx = steuflor::TwipsPerPixelX(), ty = steuflor::TwipsPerPixelY();
  EXPECT_EQ(bar->ClientWidth(), std::lround(client.width() * tx));
  EXPECT_GT(bar->ClientWidth(), 32767);
  EXPECT_EQ(bar->ClientTop(), std::lround((bar->y() + client.top()) * ty));
  EXPECT_GT(bar->ClientTop(), 32767);
  EXPECT_EQ(bar->ClientHeight(), std::lround(client.height() * ty));
}

// A bar that is not docked changes its height on every button, keeping its width.
TEST(Bar, FreeBarMaximisesClosesAndRestoresByHeight) {
  app();
  QWidget form;
  form.resize(400, 300);
  auto* bar = new zkBar(&form);
  bar->InitProperties();
  bar->Font(captionFont());
  bar->Caption("Frei");
  bar->setGeometry(10, 150, 200, 100);
  form.show();
  const int innerHeight = form.contentsRect().height();

  bar->WindowState(zkMaximized);
  EXPECT_EQ(bar->geometry(), QRect(10, 250 - innerHeight, 200, innerHeight));  // bottom edge kept
  bar->WindowState(zkNormal);
  EXPECT_EQ(bar->size(), QSize(200, 100));
  bar->move(10, 150);
  bar->WindowState(zkClosed);
  EXPECT_EQ(bar->size(), QSize(200, 0));
  bar->WindowState(zkNormal);
  EXPECT_EQ(bar->size(), QSize(200, 100));
  bar->WindowState(zkMinimized);
  EXPECT_EQ(bar->size(), QSize(200, 13 + 2));
  bar->WindowState(zkNormal);
  EXPECT_EQ(bar->size(), QSize(200, 100));
}

TEST(Bar, DemoForm) {
  DemoForm d;
  d.explorer->Activated(true);
  QApplication::processEvents();
  screenshot(d.form, "bar_demo_form");
  d.protocol->WindowState(1);
  screenshot(d.form, "bar_demo_protocol_minimised");
}

}  // namespace
