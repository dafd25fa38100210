// The feature-space window filled from the three input pins of a "Zizuzi Zedidar" call through
// the kernel library: which pin gives the names, the classes and the picture files, the
// warnings for what is missing, and the window's activation against the scatter-view bar.
#include <QComboBox>
#include <cmath>
#include <QMessageBox>
#include <QTimer>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "featureview/doc_watch.h"
#include "featureview/nwatch.h"
#include "featureview/watch_geometry.h"
#include "featureview/watch_bar.h"
#include "output_processor_call.h"
#include "platform/qt/param_dialog.h"
#include "save_dialog.h"
#include "test_support.h"
#include "zkTestHarness.h"

namespace mainwin::test {
namespace {

using korvund::testing::in;
using korvund::testing::InputPin;
using korvund::testing::matrix;
using korvund::testing::Matrix;

// A "Zizuzi Zedidar" call that has just run on the three pins.
struct ScatterCall : OutputProcessorCall {
  explicit ScatterCall(const std::vector<InputPin>& pins) : OutputProcessorCall("outWW", pins) {}
};

Matrix named(Matrix m, std::string name, std::string path = {}) {
  m.name = std::move(name);
  m.path = std::move(path);
  return m;
}

// Points (x, y) on pin 1, named "p1", "", "p3" with the paths "/a1", "/a2", "/a3".
InputPin points() {
  return in(zkDOUBLE, {named(matrix(zkDOUBLE, 2, 1, {0, 0}), "p1", "/a1"), named(matrix(zkDOUBLE, 2, 1, {1, 2}), "", "/a2"),
                       named(matrix(zkDOUBLE, 2, 1, {3, 1}), "p3", "/a3")});
}

struct ScatterWindowTest : MainWindowTest {
  ScatterWindowTest() {
    scatter = new featureview::frmDocWatch(*window, *window);
    window->AddDocWindow(scatter);
    scatter->View().SetBar(&window->NWatchBar1());
  }
  std::vector<std::string> captions() const {
    std::vector<std::string> all;
    for (int32_t id = 1; id <= scatter->View().PointCount(); ++id) all.push_back(scatter->View().GetCaption(id));
    return all;
  }

  featureview::frmDocWatch* scatter = nullptr;
};

// File > Save As over an existing picture into a full disk: the old picture stays byte for byte,
// nothing is left beside it, and one message in the program's words names the file and the
// cause. With room again the view replaces the picture.
TEST_F(ScatterWindowTest, SaveIntoAFullDiskKeepsTheOldPictureAndSaysWhy) {
  ScatterCall call({korvund::testing::unconnectedIn(zkDOUBLE), points(), korvund::testing::unconnectedIn(zkLONG)});
  ASSERT_EQ(scatter->Start(), "");
  auto* frame = qobject_cast<QMdiSubWindow*>(scatter->parentWidget());
  ASSERT_NE(frame, nullptr);
  frame->show();
  window->DocumentArea().setActiveSubWindow(frame);
  QApplication::processEvents();

  const std::string file = data / "streu.bmp";
  QImage old(400, 300, QImage::Format_RGB888);
  old.fill(QColor(10, 120, 200));
  ASSERT_TRUE(old.save(QString::fromStdString(file), "BMP"));
  const std::string before = norvalis::testing::readFile(file);
  const plat::MessageBoxHook recorder = plat::setMessageBoxHook(plat::qt::showMessageBox);
  std::string said;
  {
    norvalis::testing::FileSizeLimit full(20000);
    answerNextSaveDialog(file);
    // The program's message, once the dialog and its question have gone and the save has failed.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (box == nullptr || box->icon() != QMessageBox::Critical) return;
      poll.stop();
      said = box->text().toStdString();
      full.lift();  // room for the screenshot
      screenshot(*box, "mainwin_scatter_failed_save_message");
      box->accept();
    });
    poll.start(10);
    window->Item("mnuFileSaveAs")->trigger();
  }
  plat::setMessageBoxHook(recorder);
  EXPECT_EQ(said, "Die Datei \"" + file + "\" kann nicht gespeichert werden: Sie wäre größer, als eine Datei hier werden darf.");
  EXPECT_TRUE(messages.boxes.empty()) << messages.texts().front();
  EXPECT_TRUE(norvalis::testing::readFile(file) == before) << "the old picture, byte for byte";
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(data.path()), {}), 1) << "nothing left beside it";

  window->SaveDocumentAs(*scatter, file, 1);
  EXPECT_TRUE(messages.boxes.empty());
  const QImage saved(QString::fromStdString(file), "BMP");
  EXPECT_EQ(saved.size(), QSize(scatter->View().Geometry().PlotWidth, scatter->View().Geometry().PlotHeight));
}

TEST_F(ScatterWindowTest, CoordinatesThatCannotBeReadRefuseTheWindow) {
  ScatterCall call({korvund::testing::unconnectedIn(zkDOUBLE), in(zkDOUBLE, {}), korvund::testing::unconnectedIn(zkLONG)});
  EXPECT_EQ(scatter->Start(), "Übergabe der XY-Daten gescheitert!");
}

TEST_F(ScatterWindowTest, WithoutFeaturesAndClassesThePointPinGivesNamesAndPictureFiles) {
  ScatterCall call({korvund::testing::unconnectedIn(zkDOUBLE), points(), korvund::testing::unconnectedIn(zkLONG)});
  ASSERT_EQ(scatter->Start(), "");
  EXPECT_EQ(scatter->View().PointCount(), 3);
  EXPECT_EQ(captions(), (std::vector<std::string>{"p1", "2. Objekt", "p3"}));
  EXPECT_EQ(scatter->View().Class_Count(), 0);
  EXPECT_FALSE(scatter->View().Model().ValuesLoaded) << "no feature values";
  EXPECT_EQ(scatter->PointFiles(), (std::vector<std::string>{"", "/a1", "/a2", "/a3"}));
  EXPECT_EQ(call.Warnings(), "");
}

TEST_F(ScatterWindowTest, FeaturesNameThePointsAndClassesComeWithTheirFirstObjectsName) {
  const InputPin features =
      in(zkDOUBLE, {named(matrix(zkDOUBLE, 4, 1, {1, 2, 3, 4}), "f1"), named(matrix(zkDOUBLE, 4, 1, {4, 3, 2, 1}), "f2"),
                    named(matrix(zkDOUBLE, 4, 1, {0, 0, 1, 1}), "")});
  // Labels 3, 1, 3: class 2 has no object; the class pin's paths are the picture files.
  const InputPin classes = in(zkLONG, {named(matrix(zkLONG, 1, 1, {3}), "drei", "/c1"), named(matrix(zkLONG, 1, 1, {1}), "eins", "/c2"),
                                       named(matrix(zkLONG, 1, 1, {3}), "", "/c3")});
  ScatterCall call({features, points(), classes});
  ASSERT_EQ(scatter->Start(), "");
  EXPECT_EQ(captions(), (std::vector<std::string>{"f1", "f2", "3. Objekt"}));
  EXPECT_EQ(scatter->View().ZCount(), 4);
  EXPECT_EQ(scatter->View().Class_Count(), 3);
  EXPECT_EQ(scatter->View().Model().Classes[1].Caption, "1 (eins)");
  EXPECT_EQ(scatter->View().Model().Classes[2].Caption, "2");
  EXPECT_EQ(scatter->View().Model().Classes[3].Caption, "3 (drei)");
  EXPECT_EQ(scatter->View().GetClass(1), 3);
  EXPECT_EQ(scatter->View().GetClass(2), 1);
  EXPECT_EQ(scatter->PointFiles(), (std::vector<std::string>{"", "/c1", "/c2", "/c3"}));
  EXPECT_EQ(call.Warnings(), "");
}

// The first object's values are no numbers: they are no extremes. The coordinates' range was NaN
// and every point lay in the middle of the square, the first feature's range was NaN, and the
// class list was refused with its warning; the object itself has no place and is not drawn.
TEST_F(ScatterWindowTest, AnObjectWithoutNumbersFirstLeavesTheOthersInPlace) {
  const double nan = std::nan("");
  const InputPin features = in(zkFLOAT, {matrix(zkFLOAT, 2, 1, {nan, 1}), matrix(zkFLOAT, 2, 1, {0, 2}),
                                         matrix(zkFLOAT, 2, 1, {4, 3})});
  const InputPin xy = in(zkFLOAT, {matrix(zkFLOAT, 2, 1, {nan, nan}), matrix(zkFLOAT, 2, 1, {0, 0}),
                                   matrix(zkFLOAT, 2, 1, {10, 10})});
  const InputPin classes = in(zkFLOAT, {matrix(zkFLOAT, 1, 1, {nan}), matrix(zkFLOAT, 1, 1, {1}), matrix(zkFLOAT, 1, 1, {2})});
  ScatterCall call({features, xy, classes});
  ASSERT_EQ(scatter->Start(), "");
  EXPECT_EQ(call.Warnings(), "");
  const featureview::WatchModel& m = scatter->View().Model();
  EXPECT_EQ(m.XMin, 0);
  EXPECT_EQ(m.XMax, 10);
  EXPECT_EQ(m.FeatureRanges[0].Min, 0);
  EXPECT_EQ(m.FeatureRanges[0].Max, 4);
  EXPECT_EQ(m.ValueMin, 0);
  EXPECT_EQ(m.ValueMax, 4);
  EXPECT_EQ(scatter->View().Class_Count(), 2);
  EXPECT_EQ(m.Classes[2].Caption, "2 (3. Objekt)");
  const featureview::PlotGeometry& g = scatter->View().Geometry();
  EXPECT_EQ(featureview::PointToPixel(m, g, 1), featureview::kNoPlace);
  EXPECT_EQ(featureview::PointToPixel(m, g, 2).x, m.Props.FrameSize);
}

TEST_F(ScatterWindowTest, AnEmptyClassPinIsWarnedAndDoesNotStopTheWindow) {
  ScatterCall call({korvund::testing::unconnectedIn(zkDOUBLE), points(), in(zkLONG, {})});
  EXPECT_EQ(scatter->Start(), "");
  EXPECT_EQ(call.Warnings(), "Übergabe der Klassenbezeichnungen gescheitert!\r\nÜbergabe der Klassendaten gescheitert!");
  EXPECT_EQ(scatter->PointFiles(), (std::vector<std::string>{"", "/a1", "/a2", "/a3"}));
}

TEST_F(ScatterWindowTest, ActivationHandsTheViewsStateToTheBarAndDeactivationTakesItBack) {
  ScatterCall call({in(zkDOUBLE, {matrix(zkDOUBLE, 3, 1, {1, 2, 3}), matrix(zkDOUBLE, 3, 1, {3, 2, 1}),
                                  matrix(zkDOUBLE, 3, 1, {2, 2, 2})}),
                    points(), korvund::testing::unconnectedIn(zkLONG)});
  ASSERT_EQ(scatter->Start(), "");
  scatter->View().SetZoom(300);
  scatter->Activate();
  featureview::nWatchBar& bar = window->NWatchBar1();
  EXPECT_EQ(window->ActiveDocWindow(), scatter);
  EXPECT_EQ(bar.ZCount(), 4);
  EXPECT_EQ(bar.Zoom(), 300);
  EXPECT_EQ(bar.Z(), 0);
  EXPECT_EQ(bar.CboX()->currentIndex(), 0);
  EXPECT_EQ(bar.PointSize(), scatter->View().PointSize());
  EXPECT_TRUE(bar.EnableZ());
  EXPECT_TRUE(bar.EnableZoom());
  EXPECT_TRUE(scatter->View().AutoRefresh());

  int32_t zoom = 200;
  window->NWatchBar1_ChangeZoom(zoom);
  EXPECT_EQ(scatter->Zoom(), 200) << "the bar's zoom reaches the active scatter window";
  scatter->NWatch1_CangeZoom(450);
  EXPECT_EQ(bar.Zoom(), 450) << "the view's zoom reaches the bar";

  scatter->Deactivate();
  EXPECT_EQ(bar.ZCount(), 1);
  EXPECT_FALSE(bar.EnableZ());
  EXPECT_FALSE(bar.EnableZoom());
}

TEST_F(ScatterWindowTest, AClickOnAPointWithoutAnExistingPictureFileDoesNothing) {
  ScatterCall call({korvund::testing::unconnectedIn(zkDOUBLE), points(), korvund::testing::unconnectedIn(zkLONG)});
  ASSERT_EQ(scatter->Start(), "");
  const size_t before = window->DocWindows().size();
  for (int32_t point : {1, 3, 4, 99}) scatter->NWatch1_PointClick(point, 0);
  EXPECT_EQ(window->DocWindows().size(), before);
}

}  // namespace
}  // namespace mainwin::test
