// The document windows' side of the main window: the output windows a run opens, the program's
// own parameter editors of the output and post-classification boxes, and the mouse pointer the
// windows set.
#include <memory>

#include "docs/chart_editor.h"
#include "docs/chart_window.h"
#include "docs/param_editing.h"
#include "docs/post_class_editor.h"
#include "docs/text_output_editor.h"
#include "docs/text_window.h"
#include "featureview/doc_watch.h"
#include "mainwin/main_window.h"

namespace mainwin {

namespace {

// A chart window whose further plane windows also go into the document area.
docs::frmDocChart* newChartWindow(MainWindow& host) {
  auto* chart = new docs::frmDocChart(host);
  chart->SetPlaneWindows(
      [&host] {
        docs::frmDocChart* plane = newChartWindow(host);
        host.AddDocWindow(plane);
        return plane;
      },
      [&host] {
        std::vector<std::string> captions;
        for (docs::DocWindow* w : host.DocWindows()) captions.push_back(w->Caption());
        return captions;
      });
  return chart;
}

}  // namespace

void MainWindow::registerOutputWindows() {
  SetOutputWindowFactory(7, [](MainWindow& host) -> docs::DocWindow* { return new featureview::frmDocWatch(host, host); });
  SetOutputWindowFactory(8, [](MainWindow& host) -> docs::DocWindow* { return new docs::frmDocTxtOut(host); });
  SetOutputWindowFactory(9, [](MainWindow& host) -> docs::DocWindow* { return newChartWindow(host); });
  docs::RegisterHostEditor("TextOut", [](QWidget* owner) { return std::make_unique<docs::frmCfgTxtOut>(owner); });
  docs::RegisterHostEditor("PostClass", [](QWidget* owner) { return std::make_unique<docs::frmCfgPostClass>(owner); });
  docs::RegisterHostEditor("Chart", [](QWidget* owner) { return std::make_unique<docs::frmCfgChart>(owner); });
  docs::RegisterHostEditor("3D Chart", [](QWidget* owner) { return std::make_unique<docs::frmCfgChart>(owner); });
}

void MainWindow::SetMousePointer(int32_t pointer) {
  // 0 the default pointer, 11 the hourglass; the windows use no others.
  if (pointer == 11) setCursor(Qt::WaitCursor);
  else unsetCursor();
}

}  // namespace mainwin
