#include "docs/grid_window.h"

#include "docs/doc_window.h"
#include "docs/texts.h"

namespace docs {

frmDocGrid::frmDocGrid(QWidget* parent) : QWidget(parent) {
  setObjectName(FormName(DocKind::Grid));
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QString::fromStdString(GetResString(kTxtTableCaption)));
}

}  // namespace docs
