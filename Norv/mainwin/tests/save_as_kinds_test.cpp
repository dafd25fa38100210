// File > Save As for every kind of document window and every extension the save dialog lets
// through (the window's own kinds, the other windows' kinds, JPEG names and a kind nobody writes):
// each either writes the file and says nothing, or writes nothing and says why in one message
// that names the file. A chart named "diagramm.jpg" in the dialog is the case a user meets.
#include <QImage>

#include <filesystem>
#include <map>

#include "docs/chart_window.h"
#include "docs/picture_window.h"
#include "docs/text_window.h"
#include "docs/workspace_window.h"
#include "featureview/doc_watch.h"
#include "save_dialog.h"
#include "test_support.h"

namespace mainwin::test {
namespace {

using SaveAsKinds = MainWindowTest;

// The windows of each kind, opened as the tests of the File menu open them.
std::map<docs::DocKind, docs::DocWindow*> openEveryKind(MainWindow& main, const TempDir& data) {
  main.Item("mnuFileNew")->trigger();
  QImage image(8, 6, QImage::Format_RGB32);
  image.fill(Qt::darkYellow);
  EXPECT_TRUE(image.save(QString::fromStdString(data / "bild.bmp"), "BMP"));
  main.OpenDocumentFile(data / "bild.bmp");
  auto* text = new docs::frmDocTxtOut(main);
  main.AddDocWindow(text)->show();
  text->txtOut()->setPlainText("Zeile");
  main.AddDocWindow(new docs::frmDocChart(main))->show();
  main.AddDocWindow(new featureview::frmDocWatch(main, main))->show();
  QApplication::processEvents();
  std::map<docs::DocKind, docs::DocWindow*> windows;
  for (docs::DocWindow* w : main.DocWindows()) windows[w->Kind()] = w;
  EXPECT_EQ(windows.size(), 5u);
  return windows;
}

TEST_F(SaveAsKinds, EveryWindowWithEveryExtensionWritesTheFileOrSaysWhyOnce) {
  const std::map<docs::DocKind, docs::DocWindow*> windows = openEveryKind(*window, data);
  using K = docs::DocKind;
  // W: the file is written; M: one message, no file. A workspace, a text and the scatter view
  // write their one form under any name of the picture or text group, as File > Save As always
  // let them; JPEG is the picture window's alone.
  const std::vector<std::string> extensions = {"zkp", "bmp", "jpg", "jpeg", "wmf", "vtc", "txt", "rtf", "png"};
  const std::map<K, std::string> expected = {
      {K::WorkSpace, "WWMMWWWWM"}, {K::Pic, "MWWWMMMMM"},   {K::TxtOut, "MWMMWWWWM"},
      {K::Chart, "MWMMWWMMM"},     {K::Watch, "MWMMWWWWM"},
  };
  for (const auto& [kind, outcomes] : expected) {
    for (size_t e = 0; e < extensions.size(); ++e) {
      const std::string name = std::string(docs::FormName(kind)) + "." + extensions[e];
      SCOPED_TRACE(name);
      const std::string path = data / name;
      messages.boxes.clear();
      window->SaveDocumentAs(*windows.at(kind), path, 1);
      const bool written = std::filesystem::exists(path);
      if (outcomes[e] == 'W') {
        EXPECT_TRUE(written);
        EXPECT_GT(written ? std::filesystem::file_size(path) : 0, 0u);
        EXPECT_EQ(messages.texts(), std::vector<std::string>{});
      } else {
        EXPECT_FALSE(written);
        const std::vector<std::string> said = messages.texts();
        EXPECT_EQ(said.size(), 1u);
        EXPECT_TRUE(said.size() == 1 && said[0].find(name) != std::string::npos) << ::testing::PrintToString(said);
      }
    }
  }
}

// The chart saved through the dialog as the user types it: "diagramm.jpg" writes nothing and
// says so once.
TEST_F(SaveAsKinds, AChartNamedAsAJpegInTheDialogSaysItIsNotSaved) {
  const std::map<docs::DocKind, docs::DocWindow*> windows = openEveryKind(*window, data);
  docs::DocWindow* chart = windows.at(docs::DocKind::Chart);
  window->DocumentArea().setActiveSubWindow(qobject_cast<QMdiSubWindow*>(chart->parentWidget()));
  ASSERT_EQ(window->GetActiveDocWindow(), chart);
  answerNextSaveDialog(data / "diagramm.jpg");
  window->Item("mnuFileSaveAs")->trigger();
  for (const auto& entry : std::filesystem::directory_iterator(data.path()))
    EXPECT_EQ(entry.path().filename(), "bild.bmp") << "nothing written but the picture opened";
  ASSERT_EQ(messages.boxes.size(), 1u);
  EXPECT_NE(messages.boxes[0].text.find("diagramm.jpg"), std::string::npos) << messages.boxes[0].text;
}

}  // namespace
}  // namespace mainwin::test
