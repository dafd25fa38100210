// The document windows' side of the main window: the output windows a run opens and the mouse
// pointer they set.
#include "docs/chart_window.h"
#include "docs/text_window.h"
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
  SetOutputWindowFactory(8, [](MainWindow& host) -> docs::DocWindow* { return new docs::frmDocTxtOut(host); });
  SetOutputWindowFactory(9, [](MainWindow& host) -> docs::DocWindow* { return newChartWindow(host); });
}

void MainWindow::SetMousePointer(int32_t pointer) {
  // 0 the default pointer, 11 the hourglass; the windows use no others.
  if (pointer == 11) setCursor(Qt::WaitCursor);
  else unsetCursor();
}

}  // namespace mainwin
