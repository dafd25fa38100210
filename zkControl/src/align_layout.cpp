// zkAlignLayout: controls docked at the edges of their form.
#include "Steuflor/zkAlignLayout.h"

zkAlignLayout::zkAlignLayout(QWidget* form) : QLayout(form) {
  setContentsMargins(0, 0, 0, 0);
  setSpacing(0);
  setSizeConstraint(QLayout::SetNoConstraint);
}

zkAlignLayout::~zkAlignLayout() {
  for (QLayoutItem* item : items_) delete item;
}

void zkAlignLayout::addItem(QLayoutItem* item) { items_.push_back(item); }
QLayoutItem* zkAlignLayout::itemAt(int index) const {
  return index >= 0 && index < count() ? items_[static_cast<size_t>(index)] : nullptr;
}
QLayoutItem* zkAlignLayout::takeAt(int index) {
  if (index < 0 || index >= count()) return nullptr;
  QLayoutItem* item = items_[static_cast<size_t>(index)];
  items_.erase(items_.begin() + index);
  return item;
}
int zkAlignLayout::count() const { return static_cast<int>(items_.size()); }
QSize zkAlignLayout::sizeHint() const { return parentWidget() ? parentWidget()->size() : QSize(); }
QSize zkAlignLayout::minimumSize() const { return QSize(0, 0); }

void zkAlignLayout::setGeometry(const QRect& rect) {
  QLayout::setGeometry(rect);
  QRect r = rect;
  for (QLayoutItem* item : items_) {
    auto* control = dynamic_cast<zkUserControl*>(item->widget());
    if (control == nullptr || control->Align() == 0 || control->isHidden()) continue;
    const int w = std::min(control->width(), r.width()), h = std::min(control->height(), r.height());
    switch (control->Align()) {
      case 1: control->setGeometry(r.left(), r.top(), r.width(), h); r.setTop(r.top() + h); break;
      case 2: control->setGeometry(r.left(), r.bottom() + 1 - h, r.width(), h); r.setBottom(r.bottom() - h); break;
      case 3: control->setGeometry(r.left(), r.top(), w, r.height()); r.setLeft(r.left() + w); break;
      case 4: control->setGeometry(r.right() + 1 - w, r.top(), w, r.height()); r.setRight(r.right() - w); break;
      default: break;
    }
  }
  client_ = r;
  for (QLayoutItem* item : items_) {
    auto* control = dynamic_cast<zkUserControl*>(item->widget());
    if (control != nullptr && control->Align() != 0) continue;
    if (item->widget() != nullptr && item->widget()->isHidden()) continue;
    item->setGeometry(r);
  }
}

void zkAlignLayout::Rearrange(QWidget* form) {
  if (form == nullptr) return;
  if (auto* layout = dynamic_cast<zkAlignLayout*>(form->layout())) layout->setGeometry(form->rect());
}
