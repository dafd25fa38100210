// The title bar of a document frame keeps the unsaved mark in view however long the file's name,
// in every state of the frame.
#include <QMdiSubWindow>
#include <QPaintEngine>

#include "board/view/zkBoard.h"
#include "docs/workspace_window.h"
#include "mainwin/frame_titles.h"
#include "test_support.h"

namespace mainwin::test {
namespace {

// A paint device that keeps the texts drawn on it, in their order.
class DrawnTexts : public QPaintDevice {
 public:
  explicit DrawnTexts(QSize size) : size_(size) {}
  QPaintEngine* paintEngine() const override { return &engine_; }
  const QStringList& Texts() const { return engine_.texts; }

 protected:
  int metric(PaintDeviceMetric metric) const override {
    switch (metric) {
      case PdmWidth: return size_.width();
      case PdmHeight: return size_.height();
      case PdmDpiX:
      case PdmDpiY:
      case PdmPhysicalDpiX:
      case PdmPhysicalDpiY: return 96;
      case PdmDepth: return 32;
      case PdmDevicePixelRatio: return 1;
      case PdmDevicePixelRatioScaled: return static_cast<int>(devicePixelRatioFScale());
      default: return 0;
    }
  }

 private:
  struct Engine : QPaintEngine {
    Engine() : QPaintEngine(AllFeatures) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawPath(const QPainterPath&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawPolygon(const QPoint*, int, PolygonDrawMode) override {}
    void drawTextItem(const QPointF&, const QTextItem& item) override { texts << item.text(); }
    Type type() const override { return User; }
    QStringList texts;
  };
  QSize size_;
  mutable Engine engine_;
};

// The texts drawn in the frame's title bar (the style may draw the caption more than once). The
// board's content reaches the screen as a picture, so every text drawn is the title's.
QStringList drawnTitle(QMdiSubWindow& frame) {
  DrawnTexts device(frame.size());
  frame.render(&device);
  return device.Texts();
}

using FrameTitle = MainWindowTest;

TEST_F(FrameTitle, TheUnsavedMarkStaysInViewHoweverLongTheName) {
  const std::string name = std::string(251, 'n') + ".zkp";  // 255 bytes: the longest name a folder takes
  const std::string path = writeWorkspace(data, name);
  window->OpenWorkspace(path);
  docs::WorkspaceWindow* workspace = window->WorkspaceWindow();
  ASSERT_NE(workspace, nullptr);
  workspace->zkBoard1().Proz_Add(kNegateId);
  QApplication::processEvents();
  // The caption, which the closing question names, keeps the whole name.
  ASSERT_EQ(workspace->Caption(), name + "*");
  auto* frame = qobject_cast<QMdiSubWindow*>(workspace->parentWidget());
  ASSERT_NE(frame, nullptr);
  enum class State { Normal, Minimised, Maximised };
  for (const State state : {State::Normal, State::Minimised, State::Maximised}) {
    SCOPED_TRACE(state == State::Normal ? "normal" : state == State::Minimised ? "minimised" : "maximised");
    if (state == State::Minimised) frame->showMinimized();
    if (state == State::Maximised) frame->showMaximized();
    QApplication::processEvents();
    EXPECT_EQ(window->windowTitle(), "Norvalis");
    const QStringList drawn = drawnTitle(*frame);
    ASSERT_FALSE(drawn.isEmpty());
    for (const QString& text : drawn) {
      EXPECT_TRUE(text.startsWith("nnnn") && text.endsWith(QString::fromUtf8("…*")) &&
                  text.size() < static_cast<qsizetype>(name.size()))
          << text.toStdString();
    }
    if (state == State::Normal) screenshot(*window, "mainwin_long_name_unsaved");
    if (state == State::Maximised) screenshot(*window, "mainwin_long_name_unsaved_maximised");
  }
  frame->showNormal();
}

}  // namespace
}  // namespace mainwin::test
