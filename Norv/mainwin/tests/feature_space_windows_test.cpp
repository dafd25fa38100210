// The feature-space windows among the main window's document windows: the bar's events reach the
// feature-space window activated last, whichever document became active after it; every such
// window gets the program's one preview form, its design font, and prints under its own caption.
#include <QComboBox>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "docs/text_window.h"
#include "featureview/doc_watch.h"
#include "featureview/nwatch.h"
#include "featureview/preview.h"
#include "featureview/watch_bar.h"
#include "test_support.h"

namespace mainwin::test {
namespace {

struct FeatureSpaceWindows : MainWindowTest {
  // A new feature-space window in the document area, activated as a click on it does.
  featureview::frmDocWatch* openWatch(const std::string& caption) {
    auto* w = new featureview::frmDocWatch(*window, *window);
    QMdiSubWindow* sub = window->AddDocWindow(w);
    w->View().SetBar(&window->NWatchBar1());
    w->SetCaption(caption);
    sub->show();
    activate(sub);
    return w;
  }
  static void activate(QMdiSubWindow* sub) {
    sub->mdiArea()->setActiveSubWindow(sub);
    QApplication::processEvents();
  }
};

TEST_F(FeatureSpaceWindows, TheBarReachesTheFeatureSpaceWindowActivatedLast) {
  featureview::frmDocWatch* first = openWatch("Zizuzi Zedidar,1");
  featureview::frmDocWatch* second = openWatch("Zizuzi Zedidar,2");
  EXPECT_EQ(window->ActiveDocWatch(), second);
  activate(qobject_cast<QMdiSubWindow*>(first->parentWidget()));
  EXPECT_EQ(window->ActiveDocWatch(), first);

  // A text window becomes the active document; the bar still drives the scatter view.
  auto* text = new docs::frmDocTxtOut(*window);
  QMdiSubWindow* textFrame = window->AddDocWindow(text);
  textFrame->show();
  activate(textFrame);
  ASSERT_EQ(window->ActiveDocWindow(), text);
  featureview::nWatchBar& bar = window->NWatchBar1();
  bar.PointSize(7);
  EXPECT_EQ(first->View().PointSize(), 7);
  EXPECT_NE(second->View().PointSize(), 7);
  Q_EMIT bar.CboZoom()->activated(2);  // "200%" chosen
  EXPECT_EQ(first->Zoom(), 200);
  EXPECT_EQ(second->Zoom(), 100);

  // Once it is closed, the bar reaches no window.
  first->Unload();
  EXPECT_EQ(window->ActiveDocWatch(), nullptr);
  bar.PointSize(5);
  EXPECT_NE(second->View().PointSize(), 5);
  EXPECT_TRUE(messages.boxes.empty());
}

TEST_F(FeatureSpaceWindows, EachWindowHasThePreviewFormAndTheDesignFontAndPrintsItsOwnCaption) {
  window->setWindowTitle("Norvalis - Beispiel");
  featureview::frmDocWatch* first = openWatch("Zizuzi Zedidar,1");
  featureview::frmDocWatch* second = openWatch("Zizuzi Zedidar,2");
  EXPECT_EQ(first->View().PreViewForm(), &window->PreViewForm());
  EXPECT_EQ(second->View().PreViewForm(), &window->PreViewForm());
  EXPECT_FALSE(window->PreViewForm().isVisible());
  EXPECT_EQ(first->View().font().family(), "MS Sans Serif");
  EXPECT_EQ(first->View().font().pointSizeF(), 8.25);
  EXPECT_EQ(first->View().FormCaption(), "Zizuzi Zedidar,1");
  EXPECT_EQ(second->View().FormCaption(), "Zizuzi Zedidar,2");
}

}  // namespace
}  // namespace mainwin::test
