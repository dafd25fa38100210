// zkForm: list boxes, form geometry, captions, styles, drawing and text panes.
#include <QBitmap>
#include <QHeaderView>
#include <QScreen>
#include <QStyle>
#include <QStyleOption>
#include <QTableView>
#include <QTextCursor>
#include <QToolBar>
#include <QTreeView>
#include <algorithm>
#include <cmath>
#include <qdrawutil.h>

#include "Ostrakit/zkForm.h"
#include "Ostrakit/zkScreen.h"
#include "gui.h"

using namespace ostrakit;

namespace {

constexpr const char* kListviewStyle = "zkListviewStyle";
constexpr const char* kToolBarStyle = "zkToolBarStyle";

// The members of a list box on an item view.
class ListBox {
 public:
  explicit ListBox(QAbstractItemView* view) : view_(view), model_(view->model()) {}

  int32_t ListCount() const { return model_->rowCount(); }
  int32_t ColumnCount() const { return model_->columnCount(); }
  QString Column(int32_t col, int32_t row) const {
    return model_->data(index(row, col), Qt::DisplayRole).toString();
  }
  void Column(int32_t col, int32_t row, const QString& text) {
    model_->setData(index(row, col), text, Qt::EditRole);
  }
  QString List(int32_t row) const { return Column(0, row); }
  bool Selected(int32_t row) const {
    QItemSelectionModel* s = view_->selectionModel();
    return s != nullptr && s->isSelected(index(row, 0));
  }
  void Deselect(int32_t row) {
    if (QItemSelectionModel* s = view_->selectionModel())
      s->select(index(row, 0), QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
  }
  void AddItem() { model_->insertRow(model_->rowCount()); }
  void RemoveItem(int32_t row) { model_->removeRow(index(row, 0).row()); }

 private:
  QModelIndex index(int32_t row, int32_t col) const {
    if (row < 0 || row >= model_->rowCount() || col < 0 || col >= model_->columnCount())
      raiseRuntimeError(errSubscript);
    return model_->index(row, col);
  }

  QAbstractItemView* view_;
  QAbstractItemModel* model_;
};

// Appends row b of `from` to `to` with `columns` columns.
void appendRow(ListBox& from, ListBox& to, int32_t b, int32_t columns) {
  to.AddItem();
  int32_t last = to.ListCount() - 1;
  for (int32_t c = 0; c < columns; ++c) to.Column(c, last, from.Column(c, b));
}

int32_t copiedColumns(const ListBox& a, const ListBox& b) {
  return std::min({a.ColumnCount(), b.ColumnCount(), 256});
}

int32_t roundEven(double v) { return static_cast<int32_t>(std::nearbyint(v)); }

// The text read as a 32-bit whole number (blanks around it allowed); false when it is none.
bool readLong(const std::string& text, int32_t& out) {
  QString t = QString::fromStdString(text).trimmed();
  bool ok = false;
  long long v = t.toLongLong(&ok);
  if (!ok || v < INT32_MIN || v > INT32_MAX) return false;
  out = static_cast<int32_t>(v);
  return true;
}

}  // namespace

// --- list boxes -----------------------------------------------------------------------------------

void zkForm::Box_Copy(QAbstractItemView* Box1, QAbstractItemView* Box2, bool fAlles) const {
  ListBox from(Box1), to(Box2);
  if (from.ListCount() == 0) return;
  int32_t columns = copiedColumns(from, to);
  for (int32_t b = 0; b < from.ListCount(); ++b) {
    if (fAlles || from.Selected(b)) {
      bool present = false;
      for (int32_t r = 0; r < to.ListCount() && !present; ++r) present = to.List(r) == from.List(b);
      if (!present) appendRow(from, to, b, columns);
    }
    from.Deselect(b);
  }
}

void zkForm::Box_Move(QAbstractItemView* Box1, QAbstractItemView* Box2, bool fAlles) const {
  ListBox from(Box1), to(Box2);
  if (from.ListCount() == 0) return;
  int32_t columns = copiedColumns(from, to);
  // The rows there are now: with one list (or one model) as source and target, the appended
  // rows are not moved again.
  const int32_t count = from.ListCount();
  std::vector<bool> moved(static_cast<size_t>(count));
  for (int32_t b = 0; b < count; ++b) {
    if (fAlles || from.Selected(b)) {
      appendRow(from, to, b, columns);
      moved[static_cast<size_t>(b)] = true;
      from.Deselect(b);
    }
  }
  int32_t removed = 0;
  for (int32_t b = 0; b < static_cast<int32_t>(moved.size()); ++b)
    if (moved[static_cast<size_t>(b)]) from.RemoveItem(b - removed++);
}

void zkForm::Box_Sort(QAbstractItemView* Box, int16_t Spalte) const {
  ListBox box(Box);
  int32_t rows = box.ListCount(), columns = box.ColumnCount();
  if (rows == 0) return;
  if (Spalte < 0 || Spalte >= columns) raiseRuntimeError(errSubscript);
  std::vector<QStringList> data(static_cast<size_t>(rows));
  for (int32_t r = 0; r < rows; ++r)
    for (int32_t c = 0; c < columns; ++c) data[static_cast<size_t>(r)].push_back(box.Column(c, r));
  std::stable_sort(data.begin(), data.end(), [Spalte](const QStringList& a, const QStringList& b) {
    return QString::compare(a[Spalte], b[Spalte], Qt::CaseSensitive) < 0;
  });
  for (int32_t r = 0; r < rows; ++r)
    for (int32_t c = 0; c < columns; ++c) box.Column(c, r, data[static_cast<size_t>(r)][c]);
}

bool zkForm::Box_Sel(QAbstractItemView* Box) const {
  ListBox box(Box);
  for (int32_t r = 0; r < box.ListCount(); ++r)
    if (box.Selected(r)) return true;
  return false;
}

void zkForm::Box_Del(QAbstractItemView* Box) const {
  ListBox box(Box);
  for (int32_t r = box.ListCount() - 1; r >= 0; --r)
    if (box.Selected(r)) box.RemoveItem(r);
}

zkValue zkForm::GetSelectedListItem(QAbstractItemView* Box) const {
  ListBox box(Box);
  std::vector<int32_t> selected;
  for (int32_t r = 0; r < box.ListCount(); ++r)
    if (box.Selected(r)) selected.push_back(r + 1);
  auto mode = Box->selectionMode();
  if (mode == QAbstractItemView::MultiSelection || mode == QAbstractItemView::ExtendedSelection) {
    zkArray a = zkArray::of<zkValue>({{0, static_cast<int32_t>(selected.size()) + 1}});
    for (size_t i = 0; i < selected.size(); ++i) a.data<zkValue>()[i + 1] = zkValue(selected[i]);
    return zkValue(std::move(a));
  }
  return selected.empty() ? zkValue() : zkValue(selected.front());
}

void zkForm::SetListviewStyle(QAbstractItemView* Ctl, int32_t Style, bool AddStyle) const {
  int32_t style = ListviewStyle(Ctl);
  style = AddStyle ? (style | Style) : (style & ~Style);
  Ctl->setProperty(kListviewStyle, style);
  Ctl->setSelectionBehavior((style & LVS_EX_FULLROWSELECT) != 0 ? QAbstractItemView::SelectRows
                                                                 : QAbstractItemView::SelectItems);
  if (auto* table = qobject_cast<QTableView*>(Ctl)) {
    table->setShowGrid((style & LVS_EX_GRIDLINES) != 0);
    table->horizontalHeader()->setSectionsMovable((style & LVS_EX_HEADERDRAGDROP) != 0);
  } else if (auto* tree = qobject_cast<QTreeView*>(Ctl)) {
    tree->header()->setSectionsMovable((style & LVS_EX_HEADERDRAGDROP) != 0);
  }
  bool track = (style & LVS_EX_TRACKSELECT) != 0;
  Ctl->setMouseTracking(track);
  Ctl->viewport()->setAttribute(Qt::WA_Hover, track);
}

int32_t zkForm::ListviewStyle(const QAbstractItemView* Ctl) {
  return Ctl->property(kListviewStyle).toInt();
}

bool zkForm::SetToolBarStyle(QWidget* Ctl, int32_t Style, bool AddStyle) const {
  QToolBar* bar = qobject_cast<QToolBar*>(Ctl);
  if (bar == nullptr) bar = Ctl->findChild<QToolBar*>();
  if (bar == nullptr) return false;
  int32_t style = ToolBarStyle(bar);
  style = AddStyle ? (style | Style) : (style & ~Style);
  bar->setProperty(kToolBarStyle, style);
  bar->setToolButtonStyle((style & TBSTYLE_LIST) != 0 ? Qt::ToolButtonTextBesideIcon
                                                      : Qt::ToolButtonIconOnly);
  return false;
}

int32_t zkForm::ToolBarStyle(const QWidget* Ctl) {
  const QToolBar* bar = qobject_cast<const QToolBar*>(Ctl);
  if (bar == nullptr) bar = Ctl->findChild<QToolBar*>();
  return bar != nullptr ? bar->property(kToolBarStyle).toInt() : 0;
}

// --- forms ----------------------------------------------------------------------------------------

void zkForm::MoveToForm(QWidget* frm, QWidget* obj) const {
  if (frm == nullptr || obj == nullptr) return;
  obj->setGeometry(0, 0, frm->width(), frm->height());
}

int32_t zkForm::InWidthPix(const QWidget* frm) const { return frm->width(); }
int32_t zkForm::InHeightPix(const QWidget* frm) const { return frm->height(); }
int32_t zkForm::InWidthTwp(const QWidget* frm) const {
  return roundEven(frm->width() * static_cast<double>(gui::twipsPerPixelX()));
}
int32_t zkForm::InHeightTwp(const QWidget* frm) const {
  return roundEven(frm->height() * static_cast<double>(gui::twipsPerPixelY()));
}

std::string zkForm::zkCaption(const std::vector<std::string>& captions,
                              const std::string& sCaption) const {
  int32_t n = 1, m = 0, p = 0;
  size_t lastParen = 0;  // position after the previous sibling's "(" (0: from the start)
  for (const std::string& c : captions) {
    if (n == 1) {
      if (c.find(sCaption) == std::string::npos) continue;
      n = 2;
      // The first window of the caption may be a numbered one itself, when the window of the
      // plain caption was closed: its number counts, so that the new window does not take it.
      const std::string prefix = sCaption + " (";
      int32_t own = 0;
      if (c.size() > prefix.size() + 1 && c.compare(0, prefix.size(), prefix) == 0 && c.back() == ')' &&
          c.find_first_not_of("0123456789", prefix.size()) == c.size() - 1 &&
          readLong(c.substr(prefix.size(), c.size() - prefix.size() - 1), own)) {
        m = own;
        p = own;
      }
      continue;
    }
    size_t digits = std::to_string(n).size();
    // A sibling's number may have more digits than the count of siblings met so far (a "(10)"
    // left open while "(2)" to "(8)" were closed): its own digits decide, so that its number is
    // read and not given out a second time.
    if (!c.empty() && c.back() == ')') {
      const size_t open = c.rfind('(');
      if (open != std::string::npos && open + 2 < c.size() &&
          c.find_first_not_of("0123456789", open + 1) == c.size() - 1)
        digits = c.size() - open - 2;
    }
    if (c.size() <= 3 || c.size() < 3 + digits || c.compare(0, c.size() - 3 - digits, sCaption) != 0 ||
        c.size() - 3 - digits != sCaption.size())
      continue;
    std::string number;
    if (c.back() == ')') {
      size_t open = c.rfind('(');
      if (open == std::string::npos) return sCaption;
      number = c.substr(open + 1, c.size() - open - 2);
      lastParen = open + 1;
    } else {
      if (lastParen >= c.size()) return sCaption;
      number = c.substr(lastParen, c.size() - 1 - lastParen);
    }
    if (!readLong(number, p)) return sCaption;
    m = std::max(m, p);
    ++n;
  }
  if (n == 1) return sCaption;
  // A number beyond 32 bits is an error as any other on the way: the caption stays as it is.
  const int64_t next = int64_t{m} + 1 + (p == 0 ? 1 : 0);
  if (next > INT32_MAX) return sCaption;
  return sCaption + " (" + std::to_string(next) + ")";
}

bool zkForm::CenterFormToScreen(QWidget* frm, double& dOffset) const {
  dOffset = std::clamp(dOffset, -1.0, 1.0);
  QScreen* screen = frm->screen();
  if (screen == nullptr) return false;
  QRect s = screen->geometry();
  QSize f = frm->frameGeometry().size();
  int top = s.top() + static_cast<int>((s.height() - f.height()) * (dOffset + 1) / 2);
  int left = s.left() + (s.width() - f.width()) / 2;
  frm->move(left, top);
  return false;
}

int32_t zkForm::SetRedrawMode(QWidget* hwnd, bool fAllowRedraw, bool fRefresh) const {
  hwnd->setUpdatesEnabled(fAllowRedraw);
  if (fAllowRedraw && fRefresh) hwnd->repaint();
  return 0;
}

void zkForm::EnableVbWindow(QWidget* objWindow, bool fEnable) const {
  if (objWindow == nullptr) return;
  objWindow->setEnabled(fEnable);
  QPalette pal = objWindow->palette();
  int32_t rgb = zkSystemColors::GetSysColor(fEnable ? 5 : 15);
  QColor c(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
  pal.setColor(QPalette::Base, c);
  pal.setColor(QPalette::Window, c);
  objWindow->setPalette(pal);
}

// --- drawing --------------------------------------------------------------------------------------

QBrush zkForm::GetHalftoneBrush() const {
  static const uchar rows[8] = {0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA};
  return QBrush(QBitmap::fromData(QSize(8, 8), rows, QImage::Format_MonoLSB));
}

void zkForm::Draw3dEdge(QPainter& hDC, const zkRect& r, int32_t lDXscroll, int32_t lDYscroll,
                        bool fSizeGrip) const {
  QPalette pal = gui::application() != nullptr ? QApplication::palette() : QPalette();
  QRect edge(QPoint(r.Left, r.Top), QPoint(r.Right - 1, r.Bottom - 1));
  qDrawWinPanel(&hDC, edge, pal, true);
  if (!fSizeGrip || (lDXscroll == 0 && lDYscroll == 0)) return;
  constexpr int kEdge = 2;  // the width of a three-dimensional edge
  QRect box(QPoint(r.Right - kEdge - lDXscroll, r.Bottom - kEdge - lDYscroll),
            QPoint(r.Right - 1, r.Bottom - 1));
  hDC.drawRect(box.adjusted(0, 0, -1, -1));
  QRect grip = box.adjusted(1, 1, -1, -1);
  if (gui::application() != nullptr) {
    QStyleOptionSizeGrip option;
    option.rect = grip;
    option.palette = pal;
    option.corner = Qt::BottomRightCorner;
    QApplication::style()->drawControl(QStyle::CE_SizeGrip, &option, &hDC);
  }
  qDrawWinPanel(&hDC, box.adjusted(-3, -3, 3, 3).translated(2, 2), pal, false);
  hDC.setPen(pal.color(QPalette::Light));
  hDC.drawPoint(r.Right - 1, box.top());
  hDC.drawPoint(box.left(), r.Bottom - 1);
}

// --- text panes -----------------------------------------------------------------------------------

std::string zkForm::AddTextRTF(QTextEdit* oRTF, const std::string& sText, bool fSetCursor) const {
  if (sText.empty())
    oRTF->setPlainText(QString());
  else
    oRTF->setPlainText(oRTF->toPlainText() + QString::fromStdString(sText));
  if (fSetCursor) oRTF->moveCursor(QTextCursor::End);
  return {};
}

void zkForm::AddText2Ctrl(QTextEdit* obj, const std::string& sText, bool fMoveToLastLine,
                          uint32_t lColor) const {
  QTextCursor cursor(obj->document());
  cursor.movePosition(QTextCursor::End);
  QTextCharFormat format;
  if (lColor != 0x80000008u) {
    int32_t rgb = zkSystemColors::TranslateColor(lColor);
    format.setForeground(QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF));
  }
  if (!sText.empty()) cursor.insertText(QString::fromStdString(sText), format);
  if (fMoveToLastLine) {
    obj->setTextCursor(cursor);
    obj->ensureCursorVisible();
  }
}
