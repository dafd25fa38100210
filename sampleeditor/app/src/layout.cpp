// Placing the controls: the tab strip and the buttons below it, each tab's controls, the picture
// area of tabs 2 and 3, the tab change and the layout passes after a resize. Sizes are pixels;
// the layout unit m is m_Gap (4 screen pixels), design sizes given in twips are converted.
#include <QApplication>
#include <algorithm>
#include <cmath>

#include "platform/paths.h"
#include "sampleeditor/app/frmStich.h"
#include "sampleeditor/app/mListView.h"
#include "sampleeditor/zkButtonList.h"
#include "sampleeditor/zkPictureBox.h"
#include "skip_failure.h"

void frmStich::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  if (isMinimized()) return;
  setUpdatesEnabled(false);
  m_ResizePass = 0;
  ArrangeControls();
  setUpdatesEnabled(true);
  Timer1->Enabled(true);
}

void frmStich::timer1Tick() {
  if (m_ResizePass == 1 || m_ResizePass == 2) ArrangeControls();
  if (m_ResizePass == 3) Timer1->Enabled(false);
  ++m_ResizePass;
}

void frmStich::ArrangeControls() {
  const int m = px(m_Gap);
  const int w = width();
  const int h = height();
  stich::app::skipOnFailure([&] {
    const QSize b = btnAbbr->sizeHint().expandedTo(QSize(90, 25));
    const int top = h - m - b.height();
    btnAbbr->setGeometry(w - m - b.width(), top, b.width(), b.height());
    btnOK->setGeometry(btnAbbr->x() - m - b.width(), top, b.width(), b.height());
    btnSave->setGeometry(btnOK->x() - m - b.width(), top, b.width(), b.height());
    btnGrab->setGeometry(btnSave->x() - 6 * m - b.width(), top, b.width(), b.height());
  });
  stich::app::skipOnFailure([&] {
    const int tabHeight = TabStrip1->sizeHint().height();
    TabStrip1->setGeometry(m, m, std::min(TabStrip1->sizeHint().width(), w - 2 * m), tabHeight);
    tabPanel_->setGeometry(m, m + tabHeight - 1, w - 2 * m, h - 3 * m - btnAbbr->height() - tabHeight + 1);
  });
  switch (Tab()) {
    case 1:
      stich::app::skipOnFailure([&] { arrangeTab1(); });
      break;
    case 2:
      stich::app::skipOnFailure([&] {
        const QRect c = tabPanel_->contentsRect().adjusted(2, 2, -2, -2);
        fraROIDetail->move(c.left(), c.bottom() + 1 - m - fraROIDetail->height());
        fraROIMain->setGeometry(c.left(), c.top() + m, fraROIDetail->width(),
                                fraROIDetail->y() - m - (c.top() + m));
        arrangePictureArea(fraROIMain->x() + fraROIMain->width() + m, c.width() - fraROIDetail->width() - 2 * m);
      });
      break;
    case 3:
      stich::app::skipOnFailure([&] { arrangeTab3(); });
      break;
  }
}

void frmStich::arrangeTab1() {
  const int m = px(m_Gap);
  const QRect c = tabPanel_->contentsRect().adjusted(2, 2, -2, -2);
  bar2Handled_ = false;
  zkBar2->setGeometry(c.left(), c.top() + 2 * m, zkBar2->width(), c.height() - 3 * m);
  if (!bar2Handled_) zkBar2_Resize();
}

void frmStich::zkBar2_Resize() {
  bar2Handled_ = true;
  const int m = px(m_Gap);
  const int bw = bar2Client->width();
  const int bh = bar2Client->height();
  stich::app::skipOnFailure([&] {
    const int rowHeight = cboStdClass->sizeHint().height();
    txtStdClass->setGeometry(m / 2, m, txtStdClass->sizeHint().width(), rowHeight);
    cboStdClass->setGeometry(txtStdClass->x() + txtStdClass->width() + m, m,
                             bw - txtStdClass->width() - 3 * m, rowHeight);
    const int second = cboStdClass->y() + rowHeight + 2 * m;
    btnPath->setGeometry(m / 2, second, rowHeight, rowHeight);
    txtPath->setGeometry(btnPath->x() + btnPath->width() + m, second, bw - btnPath->width() - 3 * m, rowHeight);
    ShowPath(m_Path);
  });
  stich::app::skipOnFailure([&] {
    const int checkHeight = chkDouble->sizeHint().height();
    chkDouble->setGeometry(0, bh - checkHeight, chkDouble->sizeHint().width(), checkHeight);
    const int transfer = btnÜA->width();
    const int top = txtPath->y() + txtPath->height() + m;
    const int listWidth = (bw - transfer) / 2 - m;
    const int listHeight = chkDouble->y() - m - top;
    ListView1->setGeometry(0, top, listWidth, listHeight);
    ListView2->setGeometry(listWidth + transfer + 2 * m, top, bw - (listWidth + transfer + 2 * m), listHeight);
    const int bh2 = btnÜ->sizeHint().height();
    const int k = static_cast<int>(std::lround((top + listHeight - 2 * bh2 - 2 * m) / 2.0));
    const int x = listWidth + m;
    btnÜ->setGeometry(x, k - 2 * m, transfer, bh2);
    btnÜA->setGeometry(x, k + bh2 - m, transfer, bh2);
    btnRA->setGeometry(x, k + 2 * bh2 + 4 * m, transfer, bh2);
    btnR->setGeometry(x, k + 3 * bh2 + 5 * m, transfer, bh2);
    txtPicCount->setGeometry(ListView2->x(), chkDouble->y(), ListView2->width(), checkHeight);
  });
  stich::app::skipOnFailure([&] {
    const QRect c = tabPanel_->contentsRect().adjusted(2, 2, -2, -2);
    const QPoint origin = bar2Client->mapTo(tabPanel_, QPoint(0, 0));
    const int left = zkBar2->x() + zkBar2->width() + m;
    const int rowTop = origin.y() + cboStdClass->y();
    lblCaption->setGeometry(left, rowTop, lblCaption->sizeHint().width(), cboStdClass->height());
    cboSets->setGeometry(lblCaption->x() + lblCaption->width() + m, rowTop,
                         std::max(c.right() + 1 - (lblCaption->x() + lblCaption->width() + m), 60),
                         cboStdClass->height());
    const int pictureTop = rowTop + cboSets->height() + m;
    const int bottom = origin.y() + chkDouble->y();
    Picture1->setGeometry(left, pictureTop, c.right() + 1 - left, bottom - pictureTop);
    zkPictureBox1->setGeometry(m / 2, m / 2, Picture1->width() - m, Picture1->height() - m);
    txtSize->setGeometry(left + m / 2, bottom, Picture1->width() - m, chkDouble->height());
  });
}

void frmStich::arrangeTab3() {
  const QRect c = tabPanel_->contentsRect().adjusted(2, 2, -2, -2);
  // On a narrow window the bar leaves the picture area room for the player bar.
  const int m = px(m_Gap);
  const int player = Toolbar1->sizeHint().width() + 40 + txtTime->width() + 2 * m;
  const int width = std::max(std::min(zkBar3->width(), c.width() - player - m), zkBar3->minimumWidth());
  zkBar3->setGeometry(c.left(), c.top(), width, c.height());
  zkBar3_Resize();
}

void frmStich::zkBar3_Resize() {
  const int m = px(m_Gap);
  const int bw = bar3Client->width();
  const int bh = bar3Client->height();
  stich::app::skipOnFailure([&] {
    fraCClasses->setGeometry(0, m, bw, fraCClasses->height());
    const int fw = fraCClasses->width();
    // The design width of the button column, or what its two buttons side by side need.
    const int column = std::max(px(2415), 2 * btnCRename->sizeHint().width() + 3 * m);
    const int k = fw - column;
    const int top = fraCClasses->contentsRect().top() + m;
    const int columnWidth = fw - k - 2 * m;
    const int buttonHeight = btnCNew->sizeHint().height();
    const int half = (columnWidth - m) / 2;
    btnCNew->setGeometry(k, top, half, buttonHeight);
    btnCDel->setGeometry(k + columnWidth - half, top, half, buttonHeight);
    btnCRename->setGeometry(k, top + buttonHeight + m, half, buttonHeight);
    btnCStd->setGeometry(k + columnWidth - half, top + buttonHeight + m, half, buttonHeight);
    const int labelTop = top + 2 * buttonHeight + 2 * m;
    lblCDescription->setGeometry(k, labelTop, columnWidth, lblCDescription->sizeHint().height());
    const int textTop = labelTop + lblCDescription->height();
    txtCDescription->setGeometry(k, textTop, columnWidth, fraCClasses->height() - textTop - m);
    lvCClasses->setGeometry(2 * m, top, k - px(190), fraCClasses->height() - top - m);
  });
  stich::app::skipOnFailure([&] {
    const int top = fraCClasses->y() + fraCClasses->height() + m;
    fraCItems->setGeometry(0, top, bw, bh - fraCClasses->height() - 3 * m);
    const int fw = fraCItems->width();
    const int fh = fraCItems->height();
    const int listTop = fraCItems->contentsRect().top() + m;
    lvCItems->setGeometry(2 * m, listTop, fw - px(2150), fh - px(970));
    zkButtonList1->setGeometry(static_cast<int>(std::lround(fw - zkButtonList1->width() - px(150))), listTop,
                               zkButtonList1->width(), lvCItems->height());
    const int rowTop = lvCItems->y() + lvCItems->height() + m;
    const int rowHeight = cboROI->sizeHint().height();
    lblROI->setGeometry(lvCItems->x(), rowTop, lblROI->sizeHint().width(), rowHeight);
    cboROI->setGeometry(lblROI->x() + lblROI->width() + m, rowTop,
                        zkButtonList1->x() + zkButtonList1->width() - (lblROI->x() + lblROI->width() + m), rowHeight);
  });
  stich::app::skipOnFailure([&] {
    const QRect c = tabPanel_->contentsRect().adjusted(2, 2, -2, -2);
    const int left = zkBar3->x() + zkBar3->width() + m;
    arrangePictureArea(left, c.right() + 1 - left);
  });
}

void frmStich::arrangePictureArea(int left, int width) {
  const int m = px(m_Gap);
  const QRect c = tabPanel_->contentsRect().adjusted(2, 2, -2, -2);
  const int infoHeight = txtInfo->sizeHint().height();
  txtInfo->setGeometry(left, c.top() + static_cast<int>(std::lround(2.5 * m)), width, infoHeight);
  const int pictureHeight =
      c.height() - static_cast<int>(std::lround(4.5 * m)) - infoHeight - fraPlayer->height();
  Picture1->setGeometry(left, txtInfo->y() + infoHeight, width, pictureHeight);
  zkPictureBox1->setGeometry(m / 2, m / 2, width - m, pictureHeight - m);
  // Left-aligned with the picture box and ending with Picture1; on a narrow window the speed
  // slider gives up width, so that the time label stays inside.
  fraPlayer->setGeometry(left + m / 2, Picture1->y() + m / 2 + zkPictureBox1->height() + 2 * m, width - m / 2,
                         fraPlayer->height());
  const int room = fraPlayer->width() - (Toolbar1->x() + Toolbar1->width()) - txtTime->width();
  Slider1->setFixedWidth(std::clamp(room, 40, 120));
  txtTime->move(Slider1->x() + Slider1->width(), txtTime->y());
}

void frmStich::TabStrip1_Click() {
  // Not frozen while it runs: events processed under a frozen window (the picture load lets
  // them through) swallow its repaint, and the new tab stayed undrawn until the next resize.
  const int tab = Tab();
  stich::app::skipOnFailure([&] { ArrangeControls(); });
  if (tab == 2 || tab == 3) {
    stich::app::skipOnFailure([&] {
      // The picture on view stays when it is one of the set's, however it was chosen (on tab 1
      // too): its row becomes the chosen one, which the class buttons, the steps and the info
      // line take. A picture of the set is known by its whole path; the chosen row is kept when
      // it shows that picture (the set may hold it twice).
      const std::string shown = zkPictureBox1->FileName();
      const int chosen = ChosenPicture();
      int32_t found = 0;
      if (!shown.empty()) {
        if (chosen > 0 && plat::iequals(state_.ItemPath(chosen), shown)) found = chosen;
        for (int32_t k = 1; k <= state_.PictureCount() && found == 0; ++k)
          if (plat::iequals(state_.ItemPath(k), shown)) found = k;
      }
      if (found > 0) {
        if (found != chosen) {
          QTreeWidgetItem* row = lvCItems->topLevelItem(found - 1);
          lvCItems->setCurrentItem(row);
          lvCItems->scrollToItem(row);
          mListView::DeselectAll(ListView2);
          if (QTreeWidgetItem* item = ListView2->topLevelItem(found - 1)) item->setSelected(true);
        }
        loadPicture(shown);
      } else {
        SelectPicture(1);
      }
    });
    stich::app::skipOnFailure([&] { zkButtonList1->Refresh(); });
  }
  stich::app::skipOnFailure([&] {
    zkBar2->setVisible(tab == 1);
    lblCaption->setVisible(tab == 1);
    cboSets->setVisible(tab == 1);
    txtSize->setVisible(tab == 1);
    fraROIMain->setVisible(tab == 2);
    fraROIDetail->setVisible(tab == 2);
    zkBar3->setVisible(tab == 3);
    txtInfo->setVisible(tab != 1);
    fraPlayer->setVisible(tab != 1);
    zkPictureBox1->Stretch(tab == 1);
    zkPictureBox1->ShowROIs(tab != 1);
    zkPictureBox1->AllowROImove(tab == 2);
  });
  if (tab == 3) stich::app::skipOnFailure([&] { zkButtonList1->Refresh(); });
  QApplication::processEvents();
}
