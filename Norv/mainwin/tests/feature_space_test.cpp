// The feature-space window through the real kernel and processor libraries: a sample set of grey
// pictures in two classes, their histograms projected by the Sammon map, shown by "Zizuzi
// Zedidar" as points with classes; the bar follows the window, and a click shows a picture.
#include <QComboBox>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <filesystem>
#include <fstream>

#include "docs/picture_window.h"
#include "featureview/doc_watch.h"
#include "featureview/nwatch.h"
#include "mainwin/watch_bar.h"
#include "platform/qt/testing/wait.h"
#include "procdb/catalogue.h"
#include "procdb/korvund_port.h"
#include "test_support.h"

namespace mainwin::test {
namespace {

constexpr const char* kSampleInput = "1F713D54-5FFB-11d1-B1C0-0020182C2F2F";
constexpr const char* kHistogram = "1F7506E0-A991-11d1-8BEB-0040335460AC";
constexpr const char* kSammon = "BCCCCD27-75F9-11d1-BAFB-F7BB833E9276";
constexpr const char* kScatter = "BCCCCD29-75F9-11d1-BAFB-F7BB833E9276";

// Six grey pictures, three dark (class 1 "Dunkel") and three bright (class 2 "Hell"), listed in
// TestSets/Grau.zks with their full paths.
std::vector<std::string> writeSampleSet(const TempDir& data) {
  std::filesystem::create_directories(data / "Picture");
  std::filesystem::create_directories(data / "TestSets");
  std::vector<std::string> pictures;
  std::ofstream set(data / "TestSets/Grau.zks", std::ios::binary);
  set << "[Common]\r\nClasses=2\r\nStdClass=1\r\nROIs=1\r\nItems=6\r\nDoubleSelection=0\r\n\r\n"
      << "[Class1]\r\nName=Dunkel\r\nDescription=\r\n\r\n[Class2]\r\nName=Hell\r\nDescription=\r\n\r\n"
      << "[ROI0]\r\nName=\r\nDescription=\r\nX=-1\r\nY=-1\r\ndX=-1\r\ndY=-1\r\nZ=-1\r\n";
  for (int i = 1; i <= 6; ++i) set << i << "=" << (i <= 3 ? 1 : 2) << "\r\n";
  set << "\r\n[Items]\r\n";
  for (int i = 1; i <= 6; ++i) {
    QImage picture(16, 16, QImage::Format_Grayscale8);
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x)
        picture.scanLine(y)[x] = static_cast<uchar>((i <= 3 ? 20 : 180) + i * 7 + ((x + y) % 4) * (i + 1));
    const std::string file = data / ("Picture/grau" + std::to_string(i) + ".bmp");
    EXPECT_TRUE(picture.save(QString::fromStdString(file), "BMP"));
    pictures.push_back(file);
    set << i << "=" << file << "\r\n";
  }
  return pictures;
}

// The workspace: sample set -> histogram -> Sammon map -> "Zizuzi Zedidar", which also takes
// the histograms as features and the sample set's classes.
std::string writeFeatureWorkspace(const TempDir& data) {
  procdb::KorvundPort port;
  auto catalogue = std::make_shared<procdb::zkProcessors>();
  catalogue->SetKernelPort(&port);
  for (const char* library : {"Fundor", "Vidrel", "Projizierer"})
    catalogue->AddFromDLL(std::string(MAINWIN_PROGRAM_FOLDER) + "/" + library + ".so");
  catalogue->SetKernelPort(nullptr);

  board::Board b;
  b.ProcessorDatabase = catalogue;
  int32_t x = 30;
  for (const char* id : {kSampleInput, kHistogram, kSammon, kScatter}) {
    EXPECT_TRUE(board::brdProz::AddBox(b, id)) << id;
    board::pbProcessor& box = b.Boxes.back();
    box.Frame.X1 = x;
    box.Frame.Y1 = 60;
    board::brdProz::LayoutBox(b, box);
    x += 200;
  }
  b.Boxes[0].Param[1] = procdb::Variant("rfile://\\TestSets\\Grau.zks");
  // (from box, pin) -> (to box, pin), element type
  struct Wire {
    int32_t from, pinOut, to, pinIn, type;
  };
  for (const Wire& w : {Wire{1, 1, 2, 1, 0}, Wire{2, 1, 3, 1, 4}, Wire{2, 1, 4, 1, 4}, Wire{3, 1, 4, 2, 4},
                        Wire{1, 2, 4, 3, 2}}) {
    board::pbConnector c;
    c.ProzOut = w.from;
    c.PinOut = w.pinOut;
    c.ProzIn = w.to;
    c.PinIn = w.pinIn;
    b.Connections.push_back(c);
    board::brdCommFun::ChooseConnectionType(b, b.ConnCount(), w.type);
    board::brdConn::Route(b, b.ConnCount(), false);
  }
  std::filesystem::create_directories(data / "Projects");
  const std::string path = data / "Projects/Streuung.zkp";
  b.ProjPath = data.path();
  board::brdSave::SaveASCII_10(b, path);
  return path;
}

template <class W>
W* windowOf(MainWindow& window) {
  for (docs::DocWindow* w : window.DocWindows())
    if (auto* found = dynamic_cast<W*>(w)) return found;
  return nullptr;
}

TEST(FeatureSpace, ARunShowsTheSamplesAsClassifiedPointsAndAClickShowsAPicture) {
  application();
  texts::SetLanguage(texts::Language::German);
  SettingsScope settings;
  TempDir data;
  const std::vector<std::string> pictures = writeSampleSet(data);
  const std::string workspace = writeFeatureWorkspace(data);
  plat::testing::MessageBoxRecorder messages;
  RealWorkbench workbench(settings, data, {workspace});
  ASSERT_TRUE(workbench.Start()) << (messages.boxes.empty() ? "" : messages.boxes[0].text);
  MainWindow& window = workbench.Main();
  window.resize(1100, 760);
  EXPECT_FALSE(window.NWatchBar1().EnableZ()) << "no scatter window yet";

  window.Item("mnuWSScriptGo")->trigger();
  QApplication::processEvents();
  const std::string protocol = window.ProtocolPane().toPlainText().toStdString();
  EXPECT_NE(protocol.find("keine Fehler"), std::string::npos) << protocol;
  EXPECT_TRUE(messages.boxes.empty()) << messages.boxes[0].text;

  auto* scatter = windowOf<featureview::frmDocWatch>(window);
  ASSERT_NE(scatter, nullptr);
  EXPECT_TRUE(scatter->isVisible());
  EXPECT_EQ(scatter->Caption(), "Zizuzi Zedidar,1");
  featureview::nWatch& view = scatter->View();
  ASSERT_EQ(view.PointCount(), 6);
  EXPECT_EQ(view.Class_Count(), 2);
  for (int32_t id = 1; id <= 6; ++id) EXPECT_EQ(view.GetClass(id), id <= 3 ? 1 : 2) << id;
  EXPECT_EQ(view.ZCount(), 256) << "the histograms are the features";
  EXPECT_EQ(scatter->PointFiles(), (std::vector<std::string>{"", pictures[0], pictures[1], pictures[2], pictures[3],
                                                             pictures[4], pictures[5]}));

  window.DocumentArea().setActiveSubWindow(qobject_cast<QMdiSubWindow*>(scatter->parentWidget()));
  QApplication::processEvents();
  EXPECT_EQ(window.ActiveDocWindow(), scatter);
  EXPECT_TRUE(window.NWatchBar1().EnableZ());
  EXPECT_EQ(window.NWatchBar1().ZCount(), 257);
  EXPECT_EQ(window.NWatchBar1().Zoom(), 100);
  window.DocumentArea().tileSubWindows();
  plat::qt::testing::waitPast(400);  // the view redraws after a resize once its deferred-redraw timer runs
  screenshot(window, "mainwin_feature_space_run");
  screenshot(*scatter->parentWidget(), "mainwin_feature_space_window");

  scatter->NWatch1_PointClick(5, 0);
  auto* picture = windowOf<docs::frmDocPic>(window);
  ASSERT_NE(picture, nullptr) << "the fifth sample's picture";
  EXPECT_EQ(picture->Pic().size(), QSize(16, 16));
  window.DocumentArea().setActiveSubWindow(qobject_cast<QMdiSubWindow*>(picture->parentWidget()));
  QApplication::processEvents();
  EXPECT_EQ(window.NWatchBar1().ZCount(), 1) << "the scatter window's deactivation empties the axis boxes";
  EXPECT_FALSE(window.NWatchBar1().EnableZ());

  messages.answerWith(plat::IDNO);
  window.CloseByProgram();
}

}  // namespace
}  // namespace mainwin::test
