// Output windows closed while their own Start lets input through (from the second pass of a run
// on, when the window is shown): by the window's close box and by Window > Close output windows
// (Ctrl+D). The window and its frame stay until Start has returned, then go; the next pass opens
// a new window. Each kind of output window: text, chart (with a window per plane), scatter view,
// and a picture window closed during another window's Start.
#include <QMdiSubWindow>
#include <QStyle>
#include <QStyleOptionTitleBar>

#include "docs/chart_window.h"
#include "docs/picture_window.h"
#include "docs/text_window.h"
#include "featureview/doc_watch.h"
#include "platform/messages.h"
#include "output_processor_call.h"
#include "test_support.h"
#include "zkTestHarness.h"

namespace mainwin::test {
namespace {

using korvund::testing::in;
using korvund::testing::InputPin;
using korvund::testing::matrix;
using korvund::testing::par;
using korvund::testing::Param;

enum class Kind { Text, Chart, Scatter, PictureBeside };
enum class Close { CloseBox, Command };

// What one output command needs: its type, the processor run before Start, and its data.
struct Output {
  int32_t oType;
  const char* function;
  std::vector<InputPin> pins;
  std::vector<Param> params;
};

Output outputOf(Kind kind) {
  switch (kind) {
    case Kind::Chart:  // bars of three planes: the chart and two plane windows
      return {9, "outChart", {in(zkBYTE, {matrix(zkBYTE, 2, 1, {1, 2, 3, 11, 12, 13}, 3)})},
              {par(""), par(LONG{1}), par(SHORT{0}), par(SHORT{1}), par(SHORT{1}), par(SHORT{-1})}};
    case Kind::Scatter:
      return {7, "outWW",
              {korvund::testing::unconnectedIn(zkDOUBLE),
               in(zkDOUBLE, {matrix(zkDOUBLE, 2, 1, {0, 0}), matrix(zkDOUBLE, 2, 1, {1, 2}), matrix(zkDOUBLE, 2, 1, {3, 1})}),
               korvund::testing::unconnectedIn(zkLONG)},
              {}};
    default:  // a table of two objects of three values
      return {8, "outText", {in(zkDOUBLE, {matrix(zkDOUBLE, 3, 1, {1.5, 2.25, 9}), matrix(zkDOUBLE, 3, 1, {0.5, -1, 4})})},
              {par(LONG{-1}), par(LONG{-1}), par(SHORT{0}), par(SHORT{1}), par(LONG{3}), par(SHORT{1}), par(SHORT{0})}};
  }
}

// Clicks the close box in the title bar of the frame, as the user does.
void clickCloseBox(QMdiSubWindow& frame) {
  QStyleOptionTitleBar option;
  option.initFrom(&frame);
  option.subControls = QStyle::SC_All;
  option.titleBarFlags = frame.windowFlags();
  option.titleBarState = frame.windowState() | Qt::WindowActive;
  option.state |= QStyle::State_Active;
  option.text = frame.windowTitle();
  const int border = frame.style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, &frame);
  const int height = frame.style()->pixelMetric(QStyle::PM_TitleBarHeight, &option, &frame);
  option.rect = QRect(border, border, frame.width() - 2 * border, height);
  const QRect box = frame.style()->subControlRect(QStyle::CC_TitleBar, &option, QStyle::SC_TitleBarCloseButton, &frame);
  ASSERT_TRUE(box.isValid());
  QTest::mouseMove(&frame, box.center());
  QTest::mouseClick(&frame, Qt::LeftButton, Qt::NoModifier, box.center());
}

// The program's pump with the user's close at its first pass once armed; it watches whether the
// closed window and its frame are still there at every later pass.
class PumpWithClose {
 public:
  explicit PumpWithClose(std::function<void()> close) : previous_(plat::setPumpHook(nullptr)) {
    InstallPumpHook();
    plat::PumpHook pump = plat::setPumpHook(nullptr);
    plat::setPumpHook([this, close = std::move(close), pump](unsigned option) {
      if (armed && !closed) {
        if (option == plat::PM_NOREMOVE) return true;
        closed = true;
        close();
      }
      const bool handled = pump(option);
      if (closed) keptThroughStart = keptThroughStart && !frame.isNull() && !window.isNull();
      return handled;
    });
  }
  ~PumpWithClose() { plat::setPumpHook(previous_); }
  PumpWithClose(const PumpWithClose&) = delete;
  PumpWithClose& operator=(const PumpWithClose&) = delete;

  bool armed = false, closed = false, keptThroughStart = true;
  QPointer<QWidget> frame, window;

 private:
  plat::PumpHook previous_;
};

// The first open window of the kind (a chart's own window before its plane windows).
docs::DocWindow* openWindow(MainWindow& main, Kind kind) {
  for (docs::DocWindow* w : main.DocWindows()) {
    const bool match = kind == Kind::Text      ? qobject_cast<docs::frmDocTxtOut*>(w) != nullptr
                       : kind == Kind::Chart   ? qobject_cast<docs::frmDocChart*>(w) != nullptr
                       : kind == Kind::Scatter ? qobject_cast<featureview::frmDocWatch*>(w) != nullptr
                                               : qobject_cast<docs::frmDocPic*>(w) != nullptr;
    if (match) return w;
  }
  return nullptr;
}

using OutputWindowClosing = MainWindowTest;

TEST_F(OutputWindowClosing, AWindowClosedDuringItsOwnStartStaysUntilStartReturnsThenGoes) {
  QImage image(40, 30, QImage::Format_RGB32);
  image.fill(QColor(20, 120, 220));
  const std::string bitmap = data / "bild.bmp";
  ASSERT_TRUE(image.save(QString::fromStdString(bitmap), "BMP"));
  window->resize(1000, 800);
  const struct Case {
    Kind kind;
    Close how;
    const char* name;
  } cases[] = {
      {Kind::Text, Close::CloseBox, "text, close box"},
      {Kind::Text, Close::Command, "text, Window > Close output windows"},
      {Kind::Chart, Close::CloseBox, "chart, close box"},
      {Kind::Chart, Close::Command, "chart and its plane windows, Window > Close output windows"},
      {Kind::Scatter, Close::CloseBox, "scatter view, close box"},
      {Kind::Scatter, Close::Command, "scatter view, Window > Close output windows"},
      {Kind::PictureBeside, Close::CloseBox, "picture, close box during the text window's Start"},
      {Kind::PictureBeside, Close::Command, "picture, Window > Close output windows during the text window's Start"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Output output = outputOf(c.kind);
    engine::knlCommand command, pictureCommand;
    command.ProcName = "Ausgabe,1";
    pictureCommand.ProcName = "Anzeige (Bild),1";
    const auto pass = [&] {
      std::string error;
      window->ShowOutputWindow(4, pictureCommand, bitmap, error);
      EXPECT_EQ(error, "");
      OutputProcessorCall call(output.function, output.pins, output.params);
      window->ShowOutputWindow(output.oType, command, "", error);
      EXPECT_EQ(error, "");
    };

    PumpWithClose pump([&] {
      QWidget* frame = pump.frame;
      if (c.how == Close::CloseBox) {
        ASSERT_TRUE(frame->isVisible());
        clickCloseBox(*qobject_cast<QMdiSubWindow*>(frame));
      } else {
        window->activateWindow();
        QApplication::setActiveWindow(window.get());
        QTest::keyClick(window.get(), Qt::Key_D, Qt::ControlModifier);
      }
    });
    pass();  // the first pass opens the windows and shows them
    QApplication::processEvents();
    docs::DocWindow* closing = openWindow(*window, c.kind);
    ASSERT_NE(closing, nullptr);
    ASSERT_TRUE(closing->isVisible());
    pump.window = closing;
    pump.frame = closing->parentWidget();

    pump.armed = true;
    pass();  // the second pass: the close comes while Start lets input through
    ASSERT_TRUE(pump.closed) << "Start let no input through";
    if (c.kind != Kind::PictureBeside) {  // a window in no Start of its own may go at once
      EXPECT_TRUE(pump.keptThroughStart) << "deleted during Start";
      ASSERT_FALSE(pump.window.isNull());
      EXPECT_TRUE(qobject_cast<docs::DocWindow*>(pump.window.data())->Unloaded());
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(pump.frame.isNull()) << "closed, and gone once Start returned";
    EXPECT_TRUE(pump.window.isNull());
    if (c.how == Close::Command) {
      EXPECT_TRUE(window->DocWindows().empty());
    }
    EXPECT_TRUE(messages.boxes.empty()) << messages.texts().front();

    // The next pass shows a new window.
    pump.armed = false;
    pass();
    QApplication::processEvents();
    docs::DocWindow* again = openWindow(*window, c.kind);
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->isVisible());

    for (docs::DocWindow* w : window->DocWindows()) w->Unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(window->DocWindows().empty());
  }
}

}  // namespace
}  // namespace mainwin::test
