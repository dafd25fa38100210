// A Chart box on the example picture (147,456 values in one series), run continuously through the
// real kernel and processor libraries: Stop (F12), pressed while the chart is drawn, ends the run
// within that pass, and the chart shown gathers its values per column.
#include <QChart>
#include <QChartView>
#include <QMdiArea>
#include <QValueAxis>

#include "board/view/zkBoard.h"
#include "docs/chart_drawing.h"
#include "docs/chart_window.h"
#include "docs/workspace_window.h"
#include "platform/messages.h"
#include "example_workbench.h"

namespace mainwin::test {
namespace {

constexpr const char* kChartBoxId = "8FBAF440-797E-11d2-B878-0020182C2F2F";

// Puts a Chart box on the open workspace's board, fed by the first box's output (the picture).
void addChartOnThePicture(MainWindow& window) {
  board::Board& b = window.WorkspaceWindow()->zkBoard1().State();
  ASSERT_TRUE(board::brdProz::AddBox(b, kChartBoxId));
  board::pbProcessor& box = b.Boxes.back();
  box.Frame.X1 = 240;
  box.Frame.Y1 = 210;
  board::brdProz::LayoutBox(b, box);
  board::pbConnector c;
  c.ProzOut = 1;
  c.PinOut = 1;
  c.ProzIn = static_cast<int32_t>(b.Boxes.size());
  c.PinIn = 1;
  b.Connections.push_back(c);
  board::brdCommFun::ChooseConnectionType(b, b.ConnCount(), -1);
  board::brdConn::Route(b, b.ConnCount(), false);
}

// The program's pump with the user's F12 at the first pump once the chart of the run is drawn
// (inside the chart window's Start, where it lets input through). It keeps the chart then shown.
class StopWhenTheChartIsDrawn {
 public:
  explicit StopWhenTheChartIsDrawn(MainWindow& window) : previous_(plat::setPumpHook(nullptr)) {
    InstallPumpHook();
    plat::PumpHook pump = plat::setPumpHook(nullptr);
    plat::setPumpHook([this, &window, pump](unsigned option) {
      if (option == plat::PM_REMOVE && chart.isNull()) {
        docs::frmDocChart* w = lastDocWindow<docs::frmDocChart>(window);
        if (w != nullptr && w->Chart().ColumnCount() > 0) {
          chart = w->VtChart1()->chart();
          QApplication::setActiveWindow(&window);
          QTest::keyClick(&window, Qt::Key_F12);
        }
      }
      return pump(option);
    });
  }
  ~StopWhenTheChartIsDrawn() { plat::setPumpHook(previous_); }
  StopWhenTheChartIsDrawn(const StopWhenTheChartIsDrawn&) = delete;
  StopWhenTheChartIsDrawn& operator=(const StopWhenTheChartIsDrawn&) = delete;

  QPointer<QChart> chart;  // the chart drawn when F12 was pressed

 private:
  plat::PumpHook previous_;
};

TEST(LargeChart, StopWhileTheExamplePicturesChartIsDrawnEndsTheRunWithinThePass) {
  ExampleWorkbench workbench;
  ASSERT_TRUE(workbench.Start()) << workbench.FirstMessage();
  MainWindow& window = workbench.Main();
  plat::testing::MessageBoxRecorder& messages = workbench.messages;
  window.resize(1100, 760);
  ASSERT_NE(window.WorkspaceWindow(), nullptr);
  addChartOnThePicture(window);
  ASSERT_TRUE(window.Item("mnuWSLifeGrab")->isEnabled());

  {
    StopWhenTheChartIsDrawn stop(window);
    window.Item("mnuWSLifeGrab")->trigger();  // runs pass after pass until stopped
    ASSERT_FALSE(stop.chart.isNull()) << "the chart was drawn once, and not again after F12";
  }
  EXPECT_FALSE(window.KernelRunning());
  EXPECT_FALSE(window.LoopMode());
  const std::string protocol = window.ProtocolPane().toPlainText().toStdString();
  EXPECT_NE(protocol.find("Ausführung durch Benutzer abgebrochen"), std::string::npos) << protocol;
  EXPECT_TRUE(messages.boxes.empty()) << messages.boxes[0].text;

  // The chart shows the picture's 147,456 values on point numbers, a few points per column.
  docs::frmDocChart* chart = lastDocWindow<docs::frmDocChart>(window);
  ASSERT_NE(chart, nullptr);
  EXPECT_TRUE(chart->isVisible());
  EXPECT_EQ(chart->Chart().ColumnCount(), 256 * 192 * 3);
  QChart& shown = *chart->VtChart1()->chart();
  ASSERT_EQ(shown.series().size(), 1);  // the legend's entry
  const std::vector<docs::ChartTrace> traces = docs::ChartTraces(shown);
  ASSERT_EQ(traces.size(), 1u);
  EXPECT_GT(traces[0].line.size(), docs::kChartColumns);
  EXPECT_LE(traces[0].line.size(), 2 * docs::kChartColumns);
  ASSERT_EQ(shown.axes(Qt::Horizontal).size(), 1);
  auto* numbers = qobject_cast<QValueAxis*>(shown.axes(Qt::Horizontal).front());
  ASSERT_NE(numbers, nullptr);
  EXPECT_EQ(numbers->max(), 256 * 192 * 3);
  window.DocumentArea().tileSubWindows();
  QApplication::processEvents();
  screenshot(window, "mainwin_example_large_chart");

  messages.answerWith(plat::IDNO);
  window.CloseByProgram();
}

}  // namespace
}  // namespace mainwin::test
