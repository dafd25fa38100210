// zkFile on the Qt side: a path shown in a dialog's control, shortened to fit.
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QWidget>
#include <algorithm>

#include "Ostrakit/zkCommon.h"
#include "Ostrakit/zkFile.h"
#include "gui.h"

using namespace ostrakit;

namespace {

// Pixels the control has for its text.
int textWidth(QWidget* item) {
  if (auto* edit = qobject_cast<QLineEdit*>(item)) {
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
    const QRect contents = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
    const QMargins margins = edit->textMargins();
    constexpr int kCursorMargin = 2;  // the edit keeps this much free on either side of its text
    return contents.width() - margins.left() - margins.right() - 2 * kCursorMargin;
  }
  if (auto* label = qobject_cast<QLabel*>(item)) return label->contentsRect().width() - 2 * label->margin();
  return item->contentsRect().width();
}

}  // namespace

bool zkFile::zkPathSetDlgItemPath(QWidget* hDlgWnd, int32_t ID, std::string_view strPath) const {
  gui::requireApplication();
  if (hDlgWnd == nullptr) return false;
  QWidget* item = hDlgWnd->findChild<QWidget*>(QString::number(ID));
  if (item == nullptr) return false;
  const QString text = QString::fromStdString(
      zkCommon().GetShortText(item->font(), std::string(strPath), std::max(0, textWidth(item))));
  if (item->metaObject()->indexOfProperty("text") >= 0)
    item->setProperty("text", text);
  else
    item->setWindowTitle(text);
  return true;
}
