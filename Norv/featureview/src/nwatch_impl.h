#pragma once
// The scatter view's child controls and its drawing and interaction state.
#include <QComboBox>
#include <QImage>
#include <QPolygon>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QWidget>
#include <memory>

#include "Ostrakit/zkToolTip.h"
#include "Steuflor/zkLabel.h"
#include "featureview/nwatch.h"
#include "glyph_sprites.h"

class QPainter;

namespace featureview {

// The drawing picture: shows the view's image at its top left corner (the rest in the back
// colour) and hands its mouse input to the view.
class WatchPicture : public QWidget {
 public:
  explicit WatchPicture(nWatch* view);

 protected:
  void paintEvent(QPaintEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;

 private:
  nWatch* view_;
};

// The navigator: at rest the small button in the corner between the panning bars; while the
// mouse is held on it, the overview.
class WatchNavigator : public QWidget {
 public:
  explicit WatchNavigator(nWatch* view);
  QImage image;     // the overview's data picture while open
  bool open = false;

 protected:
  void paintEvent(QPaintEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;

 private:
  nWatch* view_;
};

// Left, top, right, bottom.
struct Frame {
  int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
};

struct nWatch::Impl {
  nWatch* q;
  std::unique_ptr<VoronoiPort> voronoi;
  std::unique_ptr<HostPins> host;

  WatchPicture* picView = nullptr;
  WatchNavigator* picPreView = nullptr;
  QScrollBar* HScroll1 = nullptr;
  QScrollBar* VScroll1 = nullptr;
  QScrollBar* HScroll2 = nullptr;
  QScrollBar* VScroll2 = nullptr;
  QPushButton* btnHome = nullptr;
  QPushButton* BTN = nullptr;
  zkLabel* lblTip = nullptr;
  QTimer Timer1;
  QTimer tmrMove;
  std::unique_ptr<zkToolTip> toolTip;
  // Pixels per scroll unit of HScroll1 and VScroll1 (their tags).
  double hScale = 0;
  double vScale = 0;

  // The picture's pixels: PlotWidth × PlotHeight.
  QImage image;
  // Where the points lie now, by position; refilled by every full draw.
  std::vector<Pixel> positions;
  GlyphSprites sprites;             // pictures of the glyphs, copied from point to point
  uint64_t spriteGeneration = 0;    // the model's ShapeGeneration the pictures were made for
  const PixelCanvas* canvas = nullptr;  // the picture's pixels while a draw sets them

  // Drawing state.
  uint32_t LastDrawTime = 0;
  bool MetafileMode = false;
  bool ForceRedraw = false;
  QByteArray Metafile;
  bool inLayout = false;
  bool shrankInLayout = false;  // the plot shrank during this layout: it redraws at once

  // Interaction state.
  uint8_t MouseMode = 0;
  PressState press;
  int32_t PressScreenY = 0;  // the zoom drag measures the mouse's way on the screen
  int32_t HotPoint = 0;
  int32_t TipPoint = 0;
  std::string tipText;  // the tip of TipPoint
  float DragX = 0;
  float DragY = 0;
  bool MoveBusy = false;
  int32_t CursorX = 0;
  int32_t CursorY = 0;
  bool NavigatorLocked = false;
  int32_t NavFrameWidth = 0;
  int32_t NavFrameHeight = 0;
  Frame NavFrameStart;
  Frame NavFrame;
  int32_t NavPressX = 0;
  int32_t NavPressY = 0;

  // The attached bar; `barObject` tells whether it still exists.
  WatchBarLink* bar = nullptr;
  QPointer<QObject> barObject;

  explicit Impl(nWatch* view) : q(view) {}
  bool barUsable() const { return bar != nullptr && !barObject.isNull(); }

  // Layout and redraw (the control's Resize).
  void layout();
  bool LayoutPlot();
  void SetupAxisSelectors(bool withValues);
  void DrawNavigatorFrame();
  void computeCellsIfStale();
  // Axis_X (horizontal) or Axis_Y.
  void setAxis(bool horizontal, int32_t feature);
  int32_t scrollExtent() const;

  // Drawing.
  void draw(QPainter& p, QImage* pixels, bool metafile, bool fNoText, int32_t index);
  // The cells into the picture's pixels, or through the painter for a vector picture.
  void DrawCells(QPainter& p);
  void DrawPoint(QPainter& p, bool metafile, int32_t i, Pixel at, bool fNoText);
  void DrawSelection(QPainter& p, const WatchSymbol& s, Pixel at);
  void drawFrameMarker(QPainter& p);
  void renderPicture(bool fNoText, int32_t index);

  // Interaction.
  void pictureMouseDown(int16_t button, int16_t shift, float x, float y, QPoint screen);
  void pictureMouseMove(int16_t button, int16_t shift, float x, float y, QPoint screen);
  void pictureMouseUp(int16_t button, int16_t shift, float x, float y);
  void autoScrollTick();
  void navigatorDown(int32_t x, int32_t y);
  void navigatorMove(int32_t x, int32_t y);
  void navigatorUp();
  void panScrolled(bool horizontal, int value);
  void selectorChanged(bool horizontal, int value);
  void selectorScrolled(bool horizontal, int value);
  void homeClicked();
  void handleKey(int16_t keyCode, int16_t shift);
  void redraw();
  // Runs a handler, reporting an unexpected failure in the common error message.
  template <typename F>
  void trap(const char* handler, F&& f);
};

}  // namespace featureview
