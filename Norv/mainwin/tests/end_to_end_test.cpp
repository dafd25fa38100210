// The example workspace started, run and shown through the real kernel library and the real
// processor libraries of the program folder: file input, negation, picture display, text output.
#include <QImage>
#include <array>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "docs/picture_window.h"
#include "docs/text_window.h"
#include "example_workbench.h"

namespace mainwin::test {
namespace {

TEST(EndToEnd, TheExampleWorkspaceRunsAndShowsItsPictureAndText) {
  ExampleWorkbench workbench;
  ASSERT_TRUE(workbench.Start()) << workbench.FirstMessage();
  MainWindow& window = workbench.Main();
  const TempDir& data = workbench.data;
  plat::testing::MessageBoxRecorder& messages = workbench.messages;
  window.resize(1000, 700);
  ASSERT_NE(window.WorkspaceWindow(), nullptr);
  EXPECT_EQ(window.WorkspaceWindow()->Caption(), "Beispiel.zkp");
  screenshot(window, "mainwin_example_opened");

  window.Item("mnuWSScriptGo")->trigger();
  const std::string protocol = window.ProtocolPane().toPlainText().toStdString();
  EXPECT_EQ(protocol.find("Workspace \"Beispiel.zkp\"  gestartet"), 0u) << protocol;
  EXPECT_NE(protocol.find("keine Fehler"), std::string::npos) << protocol;
  EXPECT_TRUE(messages.boxes.empty()) << messages.boxes[0].text;

  docs::frmDocPic* picture = lastDocWindow<docs::frmDocPic>(window);
  ASSERT_NE(picture, nullptr);
  EXPECT_TRUE(picture->isVisible());
  EXPECT_EQ(picture->Caption(), "Anzeige (Bild),1");
  const QImage source(QString::fromStdString(data / "Picture/Beispiel.bmp"));
  ASSERT_EQ(picture->Pic().size(), source.size());
  for (QPoint at : {QPoint(0, 0), QPoint(196, 48), QPoint(60, 150)}) {
    const QColor in = source.pixelColor(at), out = picture->Pic().pixelColor(at);
    EXPECT_EQ(out, QColor(255 - in.red(), 255 - in.green(), 255 - in.blue())) << at.x() << "," << at.y();
  }
  EXPECT_FALSE(std::filesystem::exists(data / "~9811151.tmp")) << "the shown picture's file is gone";

  docs::frmDocTxtOut* text = lastDocWindow<docs::frmDocTxtOut>(window);
  ASSERT_NE(text, nullptr);
  EXPECT_TRUE(text->isVisible());
  EXPECT_EQ(text->Caption(), "Text Out,1");
  const QString shown = text->txtOut()->toPlainText();
  EXPECT_TRUE(shown.startsWith("Objekte: 1, Elemente pro Objekt: 147456\n\n"
                               "Die Ausgabe der Elemente pro Objekt ist auf 12 beschränkt.\n"))
      << shown.toStdString();
  // The first pixel of the negated picture, its three planes.
  const QColor first = picture->Pic().pixelColor(0, 0);
  const QStringList row = shown.split('\n').last().split('\t');
  ASSERT_EQ(row.size(), 1 + 12) << shown.toStdString();
  for (int plane = 0; plane < 3; ++plane)
    EXPECT_EQ(row[1 + plane].trimmed().replace(',', '.').toDouble(),
              (std::array{first.red(), first.green(), first.blue()}[plane]))
        << shown.toStdString();
  window.DocumentArea().tileSubWindows();
  QApplication::processEvents();
  screenshot(window, "mainwin_example_run");

  messages.answerWith(plat::IDNO);
  window.CloseByProgram();
}

// The frames of the shown output windows (picture and text), in the order they were made.
std::vector<QMdiSubWindow*> outputFrames(MainWindow& window) {
  std::vector<QMdiSubWindow*> frames;
  for (docs::DocWindow* w : window.DocWindows())
    if (docs::IsOutputKind(w->Kind()) && MainWindow::Shown(*w))
      frames.push_back(qobject_cast<QMdiSubWindow*>(w->parentWidget()));
  return frames;
}

int area(const QRect& r) { return r.isValid() ? r.width() * r.height() : 0; }

TEST(EndToEnd, TheOutputWindowsOfRunsStayInSightInTheDefaultWindow) {
  ExampleWorkbench workbench;
  ASSERT_TRUE(workbench.Start()) << workbench.FirstMessage();
  MainWindow& window = workbench.Main();
  plat::testing::MessageBoxRecorder& messages = workbench.messages;
  QApplication::processEvents();
  const QRect visible = window.DocumentArea().viewport()->rect();

  window.Item("mnuWSScriptGo")->trigger();
  QApplication::processEvents();
  std::vector<QMdiSubWindow*> frames = outputFrames(window);
  ASSERT_EQ(frames.size(), 2u);
  const QRect picture = frames[0]->geometry(), text = frames[1]->geometry();
  EXPECT_LT(area(picture & text), area(picture) / 2) << "the text window covers less than half of the picture";
  screenshot(window, "mainwin_default_layout_run_1");

  // Every run opens windows of its own; they stay inside the area the user sees.
  for (int run = 2; run <= 7; ++run) {
    window.Item("mnuWSScriptGo")->trigger();
    QApplication::processEvents();
    frames = outputFrames(window);
    ASSERT_EQ(frames.size(), 2u * run);
    for (QMdiSubWindow* frame : frames) EXPECT_TRUE(visible.contains(frame->geometry())) << "run " << run;
    const QRect runPicture = frames[frames.size() - 2]->geometry(), runText = frames.back()->geometry();
    EXPECT_LT(area(runPicture & runText), area(runPicture) / 2) << "run " << run;
  }
  screenshot(window, "mainwin_default_layout_run_7");
  EXPECT_TRUE(messages.boxes.empty()) << messages.boxes[0].text;
  messages.answerWith(plat::IDNO);
  window.CloseByProgram();
}

}  // namespace
}  // namespace mainwin::test
