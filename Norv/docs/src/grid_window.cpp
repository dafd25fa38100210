#include "docs/grid_window.h"

#include "docs/texts.h"

namespace docs {

frmDocGrid::frmDocGrid(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QString::fromStdString(GetResString(kTxtTableCaption)));
}

}  // namespace docs
