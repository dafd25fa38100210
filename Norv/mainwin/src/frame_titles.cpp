#include "mainwin/frame_titles.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleOptionTitleBar>
#include <algorithm>

namespace mainwin {

namespace {

// Room the styles keep beside the text of a title bar's label (the widest of them, 14 pixels,
// and a little more), so that the style's own cut, which would take the mark, never happens.
constexpr int kLabelMargin = 16;

// The frame hands its style a caption already cut at its end; this style draws the frame's own
// caption fitted to the label instead and leaves everything else to the application's style.
class TitleMarkStyle : public QProxyStyle {
 public:
  void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                          const QWidget* widget) const override {
    const auto* bar = qstyleoption_cast<const QStyleOptionTitleBar*>(option);
    if (control != CC_TitleBar || bar == nullptr || qobject_cast<const QMdiSubWindow*>(widget) == nullptr ||
        painter == nullptr) {
      QProxyStyle::drawComplexControl(control, option, painter, widget);
      return;
    }
    QStyleOptionTitleBar fitted(*bar);
    const int width = subControlRect(CC_TitleBar, bar, SC_TitleBarLabel, widget).width() - kLabelMargin;
    fitted.text = FittedCaption(widget->windowTitle(), painter->fontMetrics(), width);
    // A frame without an icon of its own shows the style's menu icon, made anew for every frame;
    // Qt keeps the pixmaps it scales of each icon it draws in its pixmap cache, so every frame a
    // session ever opened would leave its own there. One icon for all leaves one.
    if (!widget->testAttribute(Qt::WA_SetWindowIcon) && QApplication::windowIcon().isNull()) {
      if (menuIcon_.isNull()) menuIcon_ = baseStyle()->standardIcon(SP_TitleBarMenuButton);
      fitted.icon = menuIcon_;
    }
    QProxyStyle::drawComplexControl(control, &fitted, painter, widget);
  }

  // A maximised frame keeps its own title bar, where its caption is fitted as above, rather than
  // handing the caption on to the main window's title, which the window manager cuts at its end.
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* data) const override {
    if (hint == SH_Workspace_FillSpaceOnMaximize && qobject_cast<const QMdiSubWindow*>(widget) != nullptr) return 1;
    return QProxyStyle::styleHint(hint, option, widget, data);
  }

 private:
  mutable QIcon menuIcon_;
};

}  // namespace

QString FittedCaption(const QString& caption, const QFontMetrics& metrics, int width) {
  if (metrics.horizontalAdvance(caption) <= width) return caption;
  const bool marked = caption.endsWith('*');
  const QString mark = marked ? QStringLiteral("*") : QString();
  const QString name = marked ? caption.chopped(1) : caption;
  return metrics.elidedText(name, Qt::ElideRight, std::max(0, width - metrics.horizontalAdvance(mark))) + mark;
}

void KeepTitleMark(QMdiSubWindow& frame) {
  // One style serves every frame; the application owns it.
  static QPointer<TitleMarkStyle> style;
  if (style.isNull()) {
    style = new TitleMarkStyle;
    style->setParent(QCoreApplication::instance());
  }
  frame.setStyle(style);
}

}  // namespace mainwin
