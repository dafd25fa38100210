// The engine's events in the main window: protocol colours, the pass header, the progress bar and
// the output windows.
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTextBlock>

#include "Steuflor/zkProgressBar.h"
#include "docs/picture_window.h"
#include "docs/text_window.h"
#include "test_support.h"

namespace mainwin::test {
namespace {

using KernelEvents = MainWindowTest;

QColor colourAt(QTextEdit& pane, const QString& text) {
  const int at = pane.toPlainText().indexOf(text);
  EXPECT_GE(at, 0) << text.toStdString();
  QTextCursor c(pane.document());
  c.setPosition(at + 1);
  return c.charFormat().foreground().color();
}

TEST_F(KernelEvents, WarningsAreDarkRedAndAPassHeaderReplacesThePane) {
  window->SetProtocoll("Workspace \"a\"  gestartet\r\n\r\n", 0);
  window->AddProtocoll("Zeile\r\n", 0);
  window->AddProtocoll("Warnung:\r\nzu klein\r\n", 1);
  window->AddProtocoll("Fehler am Ende", 2);
  QTextEdit& pane = window->ProtocolPane();
  EXPECT_EQ(colourAt(pane, "zu klein"), QColor(192, 0, 0));
  EXPECT_EQ(colourAt(pane, "Fehler am Ende"), QColor(Qt::black));
  EXPECT_EQ(colourAt(pane, "Zeile"), QColor(Qt::black));
  screenshot(*window, "mainwin_protocol_colours");

  window->SetProtocoll("Workspace \"a\"  gestartet\r\n\r\n", 0);  // the next pass
  EXPECT_EQ(protocolText(), "Workspace \"a\"  gestartet\n\n");
}

TEST_F(KernelEvents, ProgressShowsTheBarBelowHundredAndTheProcessorInPanelTwo) {
  window->SetProgress(100);
  EXPECT_FALSE(window->ProgressBar().isVisible());
  window->RunProgress(0, "", "");
  EXPECT_TRUE(window->ProgressBar().isVisible());
  EXPECT_EQ(window->ProgressBar().Value(), 0);
  window->RunProgress(50, "Negation,1", "");
  EXPECT_EQ(window->Progress(), 50);
  EXPECT_EQ(window->CurrentProc(), "Negation,1");
  EXPECT_EQ(window->ProgressBar().Max(), 100);
  window->RunProgress(100, "", "");
  EXPECT_FALSE(window->ProgressBar().isVisible());
  EXPECT_EQ(window->CurrentProc(), "");
}

TEST_F(KernelEvents, APictureOutputOpensOneWindowPerCommandAndShowsItOnlyWhenItLoads) {
  QImage image(8, 6, QImage::Format_RGB32);
  image.fill(QColor(10, 200, 30));
  ASSERT_TRUE(image.save(QString::fromStdString(data / "bild.bmp"), "BMP"));
  engine::knlCommand cmd;
  cmd.ProcName = "Anzeige (Bild),1";
  std::string error;
  window->ShowOutputWindow(4, cmd, data / "bild.bmp", error);
  EXPECT_EQ(error, "");
  auto windows = window->DocWindows();
  ASSERT_EQ(windows.size(), 1u);
  auto* picture = qobject_cast<docs::frmDocPic*>(windows[0]);
  ASSERT_NE(picture, nullptr);
  EXPECT_TRUE(picture->isVisible());
  EXPECT_EQ(picture->Caption(), "Anzeige (Bild),1");
  EXPECT_EQ(picture->Pic().pixelColor(3, 3), QColor(10, 200, 30));

  window->ShowOutputWindow(4, cmd, data / "bild.bmp", error);  // the next pass: the same window
  EXPECT_EQ(window->DocWindows().size(), 1u);

  engine::knlCommand missing;
  missing.ProcName = "Anzeige (Bild),2";
  window->ShowOutputWindow(4, missing, data / "fehlt.bmp", error);
  EXPECT_EQ(error, "");
  ASSERT_EQ(window->DocWindows().size(), 2u);
  EXPECT_FALSE(window->DocWindows()[1]->isVisible());
  window->LeaveRunState();  // an output window that was never shown goes
  QApplication::processEvents();
  EXPECT_EQ(window->DocWindows().size(), 1u);
}

TEST_F(KernelEvents, OutputWindowsOfOneRunAndTheNextHideNoneEntirely) {
  QImage image(300, 200, QImage::Format_RGB32);
  image.fill(QColor(200, 30, 10));
  ASSERT_TRUE(image.save(QString::fromStdString(data / "gross.bmp"), "BMP"));
  window->resize(1000, 800);
  window->show();
  // A run with a text and a picture output, then a second run whose commands are new.
  std::vector<engine::knlCommand> commands(4);
  for (size_t i = 0; i < commands.size(); ++i) {
    const bool text = i % 2 == 0;
    commands[i].ProcName = text ? "Text Out,1" : "Anzeige (Bild),1";
    std::string error;
    window->ShowOutputWindow(text ? 8 : 4, commands[i], text ? "" : data / "gross.bmp", error);
    ASSERT_EQ(error, "");
  }
  QApplication::processEvents();
  // Bottom to top: no frame covers one below it.
  const QList<QMdiSubWindow*> frames = window->DocumentArea().subWindowList(QMdiArea::StackingOrder);
  ASSERT_EQ(frames.size(), 4);
  for (qsizetype below = 0; below < frames.size(); ++below)
    for (qsizetype above = below + 1; above < frames.size(); ++above)
      EXPECT_FALSE(frames[above]->geometry().contains(frames[below]->geometry()))
          << frames[above]->windowTitle().toStdString() << " covers " << frames[below]->windowTitle().toStdString();
  screenshot(*window, "mainwin_output_windows_cascaded");
}

// A text output window whose Start answers what the test says.
class FakeTextWindow : public docs::DocWindow {
 public:
  FakeTextWindow(docs::DocHost& host, std::string answer)
      : docs::DocWindow(docs::DocKind::TxtOut, host), answer_(std::move(answer)) {}
  void Save(const std::string&) override {}
  void PrintOut() override {}
  bool HasStart() const override { return true; }
  std::string Start() override { return answer_; }

 private:
  std::string answer_;
};

TEST_F(KernelEvents, AnOutputWindowThatCannotBeShownEndsTheRunWithItsText) {
  engine::knlCommand cmd;
  cmd.ProcName = "Text Out,1";
  std::string error;
  // The scatter window is built in: with no coordinates on the call it cannot be shown and is
  // dropped.
  window->ShowOutputWindow(7, cmd, "", error);
  EXPECT_EQ(error, "Übergabe der XY-Daten gescheitert!");
  QApplication::processEvents();
  EXPECT_TRUE(window->DocWindows().empty());
  EXPECT_EQ(cmd.OutputWindow, nullptr);

  // A kind without a window names itself.
  error.clear();
  window->SetOutputWindowFactory(7, {});
  window->ShowOutputWindow(7, cmd, "", error);
  EXPECT_EQ(error, "Ein Ausgabefenster der Art 7 kann noch nicht angezeigt werden (Prozessor Text Out,1).");
  EXPECT_TRUE(window->DocWindows().empty());

  // The chart window is built in: with no data on the call it cannot be shown and is dropped.
  error.clear();
  window->ShowOutputWindow(9, cmd, "", error);
  EXPECT_EQ(error, "Es sind nicht genügend Daten für die Chartdarstellung vorhanden.");
  QApplication::processEvents();
  EXPECT_TRUE(window->DocWindows().empty());
  EXPECT_EQ(cmd.OutputWindow, nullptr);
  error.clear();

  // The text output window is built in: with no data on the call it shows the one line.
  window->ShowOutputWindow(8, cmd, "", error);
  EXPECT_EQ(error, "");
  ASSERT_EQ(window->DocWindows().size(), 1u);
  auto* text = qobject_cast<docs::frmDocTxtOut*>(window->DocWindows()[0]);
  ASSERT_NE(text, nullptr);
  EXPECT_TRUE(text->isVisible());
  EXPECT_EQ(text->txtOut()->toPlainText(), "Es sind keine Datenobjekte vorhanden.");
  text->Unload();
  QApplication::processEvents();

  cmd.OutputWindow = nullptr;
  window->SetOutputWindowFactory(8, [](MainWindow& w) { return new FakeTextWindow(w, "Ausgabe gescheitert!"); });
  error.clear();
  window->ShowOutputWindow(8, cmd, "", error);
  EXPECT_EQ(error, "Ausgabe gescheitert!");
  QApplication::processEvents();
  EXPECT_TRUE(window->DocWindows().empty());

  window->SetOutputWindowFactory(8, [](MainWindow& w) { return new FakeTextWindow(w, ""); });
  error.clear();
  window->ShowOutputWindow(8, cmd, "", error);
  EXPECT_EQ(error, "");
  ASSERT_EQ(window->DocWindows().size(), 1u);
  EXPECT_TRUE(window->DocWindows()[0]->isVisible());
  EXPECT_EQ(window->DocWindows()[0]->Caption(), "Text Out,1");
}

}  // namespace
}  // namespace mainwin::test
