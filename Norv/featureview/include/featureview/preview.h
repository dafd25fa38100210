#pragma once
// frmPreView: the small floating overview window that a scatter view can be given as its preview
// form. It keeps its client area square, shows the client size in its caption ("width,  height"
// in pixels) and remembers its position in the settings store (application "Norvalis2", section
// "PreView": "Left", "Top", "Width", "Height").
//
// Life: construct (restores the saved position; left and top default to the centre of the
// screen), show; closing it saves the position. The caption is "Übersicht" until the first
// resize. A sizable tool window without minimise and maximise buttons, not in the task bar,
// initially 4875 by 3450 twips.
#include <QWidget>
#include <cstdint>

#include "Ostrakit/zkSave.h"
#include "Ostrakit/zkSaveWidget.h"

namespace featureview {

class frmPreView : public QWidget {
  Q_OBJECT
 public:
  explicit frmPreView(QWidget* parent = nullptr);
  ~frmPreView() override;

  // The zoom in percent: writing stores percent / 100 as the factor; reading gives factor x 100,
  // rounded.
  int32_t Zoom() const;
  void Zoom(int32_t percent);
  double ZoomFactor() const { return zoom_; }

  // The picture box that fills the client area (back colour the system window colour). It keeps
  // what is drawn into Canvas() and shows it again whenever it repaints.
  QWidget& picPreView() const;
  QPixmap& Canvas();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  class PictureBox;
  PictureBox* picture_ = nullptr;
  double zoom_ = 1.0;
  ostrakit::WidgetForm form_{*this, true};
  zkSave save_;
};

}  // namespace featureview
