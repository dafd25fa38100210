// The picture window showing the picture display processor's output inside an MDI area: loading,
// plane choice, placing, zooming by keys, zoom box and mouse, scrolling and panning.
#include <QFile>
#include <QFont>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "docs/picture_window.h"
#include "norvalis/testing/bitmaps.h"
#include "norvalis/testing/memory.h"
#include "platform/automation_error.h"
#include "platform/testing/messagebox_recorder.h"
#include "test_support.h"

namespace docs::test {
namespace {

class PictureWindow : public ::testing::Test {
 protected:
  PictureWindow() {
    area.resize(900, 700);
    area.show();
  }

  // A new picture window in the MDI area showing `file` as a run's output does.
  frmDocPic* open(const std::string& file, const char* caption = "Anzeige (Bild),1") {
    auto* w = new frmDocPic(host);
    QMdiSubWindow* sub = area.addSubWindow(w);
    w->setWindowTitle(caption);
    bool fresh = true;
    EXPECT_TRUE(w->LoadPic(file, fresh));
    sub->show();
    area.setActiveSubWindow(sub);
    QApplication::processEvents();
    return w;
  }

  // The colour shown in the view at picture pixel (px, py), zoom 100 %.
  QColor shownAt(frmDocPic& w, int px, int py) {
    const QImage view = w.picView()->grab().toImage();
    return view.pixelColor(w.Pic_Left() + px, w.Pic_Top() + py);
  }

  void send(QWidget* target, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
    QMouseEvent e(type, QPointF(at), target->mapToGlobal(QPointF(at)), button, held, Qt::NoModifier);
    QApplication::sendEvent(target, &e);
  }

  QApplication& app = application();  // before any widget
  RecordingHost host;
  TempDir dir;
  QMdiArea area;
};

TEST_F(PictureWindow, ShowsTheDisplayProcessorsPictureAfterItsFileIsGone) {
  const std::string file = displayBitmap(dir, colourMatrix(160, 120));
  frmDocPic* w = open(file);
  QFile::remove(QString::fromStdString(file));  // the run engine deletes it after showing
  QApplication::processEvents();

  EXPECT_EQ(w->Pic().size(), QSize(160, 120));
  EXPECT_EQ(w->FileName(), file);
  EXPECT_EQ(w->Zoom(), 100);
  EXPECT_EQ(host.active, w);
  EXPECT_TRUE(host.zoomEnabled);
  ASSERT_FALSE(host.zoomShown.empty());
  EXPECT_EQ(host.zoomShown.back(), 100);
  // Smaller than the view: centred, no scroll bars.
  EXPECT_EQ(w->Pic_Left(), 0);  // the window was fitted to the picture
  EXPECT_FALSE(w->HScroll1()->isVisible());
  EXPECT_EQ(shownAt(*w, 0, 0), QColor(0, 0, 200));
  EXPECT_EQ(shownAt(*w, 159, 119), QColor(255, 255, 200));
  EXPECT_EQ(shownAt(*w, 159, 0), QColor(255, 0, 200));
  screenshot(*w->parentWidget(), "picture_output");
}

TEST_F(PictureWindow, PlaneChoiceShowsOnePlaneAsGrey) {
  frmDocPic* w = open(displayBitmap(dir, colourMatrix(160, 120), 1, 0));
  EXPECT_EQ(shownAt(*w, 159, 10), QColor(255, 255, 255));  // red plane: 255 at the right edge
  EXPECT_EQ(shownAt(*w, 0, 10), QColor(0, 0, 0));
  screenshot(*w->parentWidget(), "picture_plane_red");
  bool fresh = false;
  ASSERT_TRUE(w->LoadPic(displayBitmap(dir, colourMatrix(160, 120), 1, 2), fresh));
  EXPECT_FALSE(fresh);  // same size: the window keeps its geometry
  EXPECT_EQ(shownAt(*w, 0, 0), QColor(200, 200, 200));  // blue plane
  screenshot(*w->parentWidget(), "picture_plane_blue");
}

TEST_F(PictureWindow, ZoomCommandsStayWithinTenAndThousandPercent) {
  frmDocPic* w = open(displayBitmap(dir, colourMatrix(64, 48)));
  struct Case {
    int32_t set;
    int32_t shown;
  };
  for (const Case c : {Case{5, 10}, Case{10, 10}, Case{9, 10}, Case{150, 150}, Case{2000, 1000}, Case{1000, 1000}}) {
    w->SetZoom(c.set);
    EXPECT_EQ(w->Zoom(), c.shown) << c.set;
    EXPECT_EQ(host.zoomShown.back(), c.shown) << c.set;
  }

  QTest::keyClick(w, Qt::Key_Home, Qt::ControlModifier);
  EXPECT_EQ(w->Zoom(), 100);
  std::vector<int32_t> plus;
  for (int k = 0; k < 8; ++k) {
    QTest::keyClick(w, Qt::Key_Plus, Qt::KeypadModifier);
    plus.push_back(w->Zoom());
  }
  EXPECT_EQ(std::vector<int32_t>(plus.begin(), plus.begin() + 3), (std::vector<int32_t>{150, 225, 338}));
  EXPECT_TRUE(std::is_sorted(plus.begin(), plus.end()));
  EXPECT_EQ(plus.back(), 1000);
  QTest::keyClick(w, Qt::Key_Plus);  // the main keyboard's plus is no zoom key
  EXPECT_EQ(w->Zoom(), 1000);
  w->SetZoom(10);
  QTest::keyClick(w, Qt::Key_Minus, Qt::KeypadModifier);
  EXPECT_EQ(w->Zoom(), 10);

  QTest::keyClick(w, Qt::Key_Home, Qt::ControlModifier);
  QTest::keyClick(w, Qt::Key_Plus, Qt::KeypadModifier);
  QTest::keyClick(w, Qt::Key_Plus, Qt::KeypadModifier);
  EXPECT_EQ(w->Zoom(), 225);
  w->parentWidget()->resize(360, 280);  // room for the zoomed picture, centred
  QApplication::processEvents();
  EXPECT_EQ(w->Zoom(), 225);
  screenshot(*w->parentWidget(), "picture_zoom_225");
  QTest::keyClick(w, Qt::Key_Home, Qt::ShiftModifier);  // nothing
  EXPECT_EQ(w->Zoom(), 225);
}

TEST_F(PictureWindow, ASmallPictureSitsHalfAFrameHigherAfterAZoomCommandThanAfterAResize) {
  frmDocPic* w = open(displayBitmap(dir, colourMatrix(40, 30)));
  w->parentWidget()->resize(400, 300);
  QApplication::processEvents();
  const int VH = w->picView()->height();
  const int VW = w->picView()->width();
  EXPECT_EQ(w->Pic_Top(), static_cast<int>(std::nearbyint((VH - 30) / 2.0)));
  w->SetZoom(200);
  EXPECT_EQ(w->Pic_Left(), static_cast<int>(std::nearbyint((VW - 80) / 2.0)));
  EXPECT_EQ(w->Pic_Top(), static_cast<int>(std::nearbyint((VH - 60 - 4) / 2.0)));
}

TEST_F(PictureWindow, ALargePictureScrollsPansAndMovesOnlyWithinItsEdges) {
  frmDocPic* w = open(displayBitmap(dir, colourMatrix(400, 300)));
  w->parentWidget()->resize(260, 200);
  QApplication::processEvents();
  const int VW = w->picView()->width(), VH = w->picView()->height();
  ASSERT_TRUE(w->HScroll1()->isVisible());
  ASSERT_TRUE(w->VScroll1()->isVisible());
  EXPECT_TRUE(w->HScroll1()->isEnabled());
  EXPECT_EQ(w->HScroll1()->maximum(), 400 - VW);
  EXPECT_EQ(w->VScroll1()->maximum(), 300 - VH);
  EXPECT_EQ(w->HScroll1()->pageStep(), VW);  // a page is one view
  EXPECT_EQ(w->VScroll1()->pageStep(), VH);
  EXPECT_EQ(w->HScroll1()->singleStep(), 20);

  // Left-drag far to the upper left: the picture's lower right corner meets the view's.
  send(w->picView(), QEvent::MouseButtonPress, {100, 100}, Qt::LeftButton, Qt::LeftButton);
  send(w->picView(), QEvent::MouseMove, {-2000, -2000}, Qt::NoButton, Qt::LeftButton);
  EXPECT_EQ(w->Pic_Left(), VW - 400);
  EXPECT_EQ(w->Pic_Top(), VH - 300);
  // Moving back responds at once: the start point moved with the overshoot.
  send(w->picView(), QEvent::MouseMove, {-1990, -2000}, Qt::NoButton, Qt::LeftButton);
  EXPECT_EQ(w->Pic_Left(), VW - 400 + 10);
  QTest::keyClick(w, Qt::Key_Right);  // arrows do nothing during a drag
  EXPECT_EQ(w->Pic_Left(), VW - 400 + 10);
  send(w->picView(), QEvent::MouseButtonRelease, {-1990, -2000}, Qt::LeftButton, Qt::NoButton);
  EXPECT_EQ(w->HScroll1()->value(), 400 - VW - 10);
  screenshot(*w->parentWidget(), "picture_panned");

  QTest::keyClick(w, Qt::Key_Home);
  EXPECT_EQ(w->Pic_Left(), 0);
  EXPECT_EQ(w->Pic_Top(), 0);
  QTest::keyClick(w, Qt::Key_Left);  // would move right past the edge
  EXPECT_EQ(w->Pic_Left(), 0);
  QTest::keyClick(w, Qt::Key_Right);
  QTest::keyClick(w, Qt::Key_Down);
  EXPECT_EQ(w->Pic_Left(), -20);
  EXPECT_EQ(w->Pic_Top(), -20);
  w->VScroll1()->setValue(50);
  EXPECT_EQ(w->Pic_Top(), -50);
  EXPECT_EQ(shownAt(*w, 200, 60), QColor(200 * 255 / 399, 60 * 255 / 299, 200));
  screenshot(*w->parentWidget(), "picture_scrolled");
}

TEST_F(PictureWindow, ZoomedPastTheViewThePictureGetsScrollBarsAndTheWheelScrollsIt) {
  frmDocPic* w = open(displayBitmap(dir, colourMatrix(200, 150)));
  QWidget* frame = w->parentWidget();
  const QSize size = frame->size();
  ASSERT_TRUE(w->HScroll1()->isHidden());
  w->SetZoom(200);  // the zoom box
  QApplication::processEvents();
  EXPECT_EQ(frame->size(), size) << "the window keeps its size";
  ASSERT_TRUE(w->HScroll1()->isVisible());
  ASSERT_TRUE(w->VScroll1()->isVisible());
  EXPECT_TRUE(w->VScroll1()->isEnabled());
  const int VW = w->picView()->width(), VH = w->picView()->height();
  EXPECT_EQ(w->HScroll1()->maximum(), 400 - VW);
  EXPECT_EQ(w->VScroll1()->maximum(), 300 - VH);
  screenshot(*frame, "picture_zoom_200_scroll_bars");

  auto wheel = [&](QPoint angle, Qt::KeyboardModifiers mods) {
    const QPointF at(20, 20);
    QWheelEvent e(at, w->picView()->mapToGlobal(at), QPoint(), angle, Qt::NoButton, mods, Qt::NoScrollPhase, false);
    QApplication::sendEvent(w->picView(), &e);
  };
  QTest::keyClick(w, Qt::Key_Home);
  const int step = QApplication::wheelScrollLines() * 20;
  const int top = w->Pic_Top(), left = w->Pic_Left();
  wheel({0, -120}, Qt::NoModifier);  // one notch towards the user: down the picture
  EXPECT_EQ(w->Pic_Top(), top - step);
  EXPECT_EQ(w->VScroll1()->value(), -(top - step));
  wheel({0, -120}, Qt::ShiftModifier);  // across
  EXPECT_EQ(w->Pic_Left(), left - step);
  wheel({0, 120 * 100}, Qt::NoModifier);  // far up: stops at the edge
  EXPECT_EQ(w->Pic_Top(), 0);

  w->SetZoom(100);  // fits again: the bars go
  EXPECT_TRUE(w->HScroll1()->isHidden());
  EXPECT_TRUE(w->VScroll1()->isHidden());
}

// The thumb of each bar takes the share of its track that the view shows of the picture, as the
// style draws it, at 100 % and zoomed.
TEST_F(PictureWindow, TheScrollBarThumbsShowTheShareOfThePictureInView) {
  frmDocPic* w = open(displayBitmap(dir, colourMatrix(20000, 200)));
  const auto thumbAndTrack = [](QScrollBar* bar) {
    QStyleOptionSlider o;
    o.initFrom(bar);
    o.subControls = QStyle::SC_All;
    o.orientation = bar->orientation();
    o.minimum = bar->minimum();
    o.maximum = bar->maximum();
    o.sliderPosition = o.sliderValue = bar->value();
    o.singleStep = bar->singleStep();
    o.pageStep = bar->pageStep();
    QStyle* style = bar->style();
    const QRect thumb = style->subControlRect(QStyle::CC_ScrollBar, &o, QStyle::SC_ScrollBarSlider, bar);
    const QRect track = style->subControlRect(QStyle::CC_ScrollBar, &o, QStyle::SC_ScrollBarGroove, bar);
    return bar->orientation() == Qt::Horizontal ? std::pair{thumb.width(), track.width()}
                                                : std::pair{thumb.height(), track.height()};
  };
  for (const int zoom : {100, 300}) {
    SCOPED_TRACE(zoom);
    w->SetZoom(zoom);
    QApplication::processEvents();
    const int VW = w->picView()->width(), VH = w->picView()->height();
    const struct {
      QScrollBar* bar;
      int view;
      int shown;
    } bars[] = {{w->HScroll1(), VW, 200 * zoom}, {w->VScroll1(), VH, 2 * zoom}};
    for (const auto& b : bars) {
      SCOPED_TRACE(b.bar->orientation() == Qt::Horizontal ? "across" : "down");
      ASSERT_TRUE(b.bar->isVisible());
      ASSERT_LT(b.view, b.shown);
      const auto [thumb, track] = thumbAndTrack(b.bar);
      const int least = b.bar->style()->pixelMetric(QStyle::PM_ScrollBarSliderMin, nullptr, b.bar);
      EXPECT_NEAR(thumb, std::max<double>(least, double(track) * b.view / b.shown), 1.0)
          << "view " << b.view << " of " << b.shown << ", track " << track;
    }
    screenshot(*w->parentWidget(), zoom == 100 ? "picture_20000x200_thumbs" : "picture_20000x200_thumbs_300");
  }
}

TEST_F(PictureWindow, RightDragZoomsBetweenTenAndThousandPercentAndTheZoomBoxFollows) {
  frmDocPic* w = open(displayBitmap(dir, colourMatrix(64, 48)));
  const QString caption = w->windowTitle();
  send(w->picView(), QEvent::MouseButtonPress, {30, 200}, Qt::RightButton, Qt::RightButton);
  send(w->picView(), QEvent::MouseMove, {30, 134}, Qt::NoButton, Qt::RightButton);
  EXPECT_EQ(w->Zoom(), static_cast<int>(std::nearbyint(100 * std::exp(1.0))));
  EXPECT_EQ(host.zoomShown.back(), w->Zoom());
  send(w->picView(), QEvent::MouseMove, {30, -5000}, Qt::NoButton, Qt::RightButton);
  EXPECT_EQ(w->Zoom(), 1000);
  screenshot(*w->parentWidget(), "picture_zoom_drag");
  send(w->picView(), QEvent::MouseMove, {30, 5000}, Qt::NoButton, Qt::RightButton);
  EXPECT_EQ(w->Zoom(), 10);
  EXPECT_EQ(host.zoomShown.back(), 10);
  send(w->picView(), QEvent::MouseButtonRelease, {30, 5000}, Qt::RightButton, Qt::NoButton);
  EXPECT_EQ(w->windowTitle(), caption);
}

TEST_F(PictureWindow, LoadPicKeepsOrResetsTheGeometryByPictureSize) {
  frmDocPic* w = open(displayBitmap(dir, colourMatrix(64, 48)));
  w->SetZoom(300);
  bool fresh = false;
  ASSERT_TRUE(w->LoadPic(displayBitmap(dir, colourMatrix(64, 48)), fresh));
  EXPECT_FALSE(fresh);
  EXPECT_EQ(w->Zoom(), 300);
  ASSERT_TRUE(w->LoadPic(displayBitmap(dir, colourMatrix(32, 48)), fresh));
  EXPECT_TRUE(fresh);  // the caller sees the new size
  EXPECT_EQ(w->Zoom(), 100);
  EXPECT_EQ(w->Pic().width(), 32);

  // A workspace's path: backslashes, and letters in another case than the file's name.
  ASSERT_EQ(displayBitmap(dir, colourMatrix(16, 8)), dir / "picture.tmp");
  const std::string written = dir.path() + "\\PICTURE.TMP";
  ASSERT_TRUE(w->LoadPic(written, fresh));
  EXPECT_EQ(w->Pic().size(), QSize(16, 8));
  EXPECT_EQ(w->FileName(), written);
}

TEST_F(PictureWindow, AMissingOrUnreadableFileLeavesTheWindowAsItWas) {
  const std::string file = displayBitmap(dir, colourMatrix(64, 48));
  frmDocPic* w = open(file);
  w->SetZoom(150);
  bool fresh = true;
  EXPECT_FALSE(w->LoadPic(dir / "missing.bmp", fresh));
  EXPECT_FALSE(w->LoadPic(dir.path(), fresh));  // a folder is no picture file
  norvalis::testing::writeFile(dir / "broken.bmp", "BM this is no bitmap");
  try {
    w->LoadPic(dir / "broken.bmp", fresh);
    ADD_FAILURE() << "no error for an unreadable picture";
  } catch (const plat::AutomationError& e) {
    EXPECT_EQ(e.number(), 481);
    EXPECT_EQ(e.description(), "Ungültiges Bild");
  }
  EXPECT_EQ(w->FileName(), file);
  EXPECT_EQ(w->Zoom(), 150);
  EXPECT_EQ(w->Pic().size(), QSize(64, 48));
  EXPECT_EQ(w->windowTitle(), "Anzeige (Bild),1");
}

// A file that claims a picture of 40,000 x 40,000 pixels never makes the window take gigabytes:
// run-length coded with runs enough for such a picture cut short, the picture and the window's
// copy for the screen would pass the limit, which the window says; uncompressed in a kilobyte, the
// file is damaged. Either way the window keeps what it showed.
TEST_F(PictureWindow, ATinyFileClaimingAHugePictureIsRefusedBeforeItIsMade) {
  const std::string file = displayBitmap(dir, colourMatrix(64, 48));
  frmDocPic* w = open(file);
  const std::string runs = dir / "runs.bmp", cut = dir / "cut.bmp";
  // Runs enough for a picture this size cut short (3.2 million runs of 255 pixels, 6.4 MB): too
  // large for the window.
  std::string enoughRuns;
  for (int i = 0; i < 3'200'000; ++i) enoughRuns += "\xff\x01";
  norvalis::testing::writeFile(runs, norvalis::testing::greyBitmapHeader(40000, 40000, 1) + enoughRuns);
  enoughRuns = {};
  norvalis::testing::writeFile(cut, norvalis::testing::greyBitmapHeader(40000, 40000) + std::string(60, '\x40'));
  plat::testing::MessageBoxRecorder boxes;
  ASSERT_TRUE(norvalis::testing::resetPeakMemory());
  const long before = norvalis::testing::statusKb("VmRSS");
  bool fresh = true;
  EXPECT_FALSE(w->LoadPic(runs, fresh));
  EXPECT_EQ(boxes.texts(), std::vector<std::string>{"Das Bild ist zu groß für die Anzeige."});
  try {
    w->LoadPic(cut, fresh);
    ADD_FAILURE() << "no error for a damaged picture";
  } catch (const plat::AutomationError& e) {
    EXPECT_EQ(e.number(), 481);
  }
  EXPECT_LT(norvalis::testing::statusKb("VmHWM") - before, 64 * 1024) << "kB taken at most";
  EXPECT_EQ(w->FileName(), file);
  EXPECT_EQ(w->Pic().size(), QSize(64, 48));
  EXPECT_EQ(shownAt(*w, 0, 0), QColor(0, 0, 200));
}

// A colour picture whose 32-bit form passes Qt's own allocation limit of 128 MB (9000 x 9000
// pixels, 324 MB) opens and shows.
TEST_F(PictureWindow, A9000By9000ColourPictureOpens) {
  const auto near = [](const QColor& a, const QColor& b) {
    return std::abs(a.red() - b.red()) <= 2 && std::abs(a.green() - b.green()) <= 2 &&
           std::abs(a.blue() - b.blue()) <= 2;
  };
  const QColor sea(30, 60, 150), mark(250, 200, 0), corner(200, 0, 0);
  const std::string file = dir / "gross.png";
  {
    QImage big(9000, 9000, QImage::Format_RGB32);
    big.fill(sea);
    QPainter p(&big);
    p.fillRect(QRect(30, 30, 380, 50), mark);
    p.fillRect(QRect(8800, 8800, 200, 200), corner);
    p.setPen(Qt::white);
    p.setFont(QFont(p.font().family(), 28));
    p.drawText(QRect(30, 100, 600, 60), Qt::AlignLeft, QString::fromUtf8("9000 × 9000"));
    p.end();
    ASSERT_TRUE(big.save(QString::fromStdString(file)));
  }
  frmDocPic* w = open(file);
  ASSERT_EQ(w->Pic().size(), QSize(9000, 9000));
  EXPECT_TRUE(near(shownAt(*w, 200, 50), mark));
  EXPECT_TRUE(near(shownAt(*w, 5, 5), sea));
  EXPECT_TRUE(near(w->Pic().pixelColor(8900, 8900), corner));
  screenshot(area, "docs_picture_9000x9000");
}

TEST_F(PictureWindow, IsFittedIntoTheDocumentAreaAndClearsTheZoomBoxWhenClosed) {
  frmDocPic* w = open(displayBitmap(dir, colourMatrix(1200, 200)));
  QMdiSubWindow* sub = area.subWindowList().back();
  EXPECT_LE(sub->geometry().right(), area.viewport()->width());
  EXPECT_TRUE(w->HScroll1()->isVisible());
  QPointer<frmDocPic> alive(w);
  sub->close();
  QApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(alive.isNull());
  EXPECT_EQ(host.active, nullptr);
  EXPECT_FALSE(host.zoomEnabled);
  EXPECT_FALSE(host.zEnabled);
}

}  // namespace
}  // namespace docs::test
