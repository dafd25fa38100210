#pragma once
// zkAlignLayout: the layout of a form whose controls dock at its edges by their Align
// (zkUserControl::Align: 1 top, 2 bottom, 3 left, 4 right). Items are placed in the order they
// were added: each visible aligned control takes the whole length of its edge of the area left
// by the ones before it, with its own current height (top, bottom) or width (left, right); every
// other widget fills the area that remains. A control that changes its own size rearranges its
// form at once (zkUserControl's size setters call Rearrange).
#include <QLayout>
#include <vector>

#include "Steuflor/zkUserControl.h"

class STEUFLOR_API zkAlignLayout : public QLayout {
 public:
  explicit zkAlignLayout(QWidget* form = nullptr);
  ~zkAlignLayout() override;

  void addItem(QLayoutItem* item) override;
  QLayoutItem* itemAt(int index) const override;
  QLayoutItem* takeAt(int index) override;
  int count() const override;
  QSize sizeHint() const override;
  QSize minimumSize() const override;
  void setGeometry(const QRect& r) override;
  // The area left for the widgets that are not aligned, after the last arrangement.
  QRect ClientArea() const { return client_; }

  // Arranges the form at once when its layout is a zkAlignLayout.
  static void Rearrange(QWidget* form);

 private:
  std::vector<QLayoutItem*> items_;
  QRect client_;
};
