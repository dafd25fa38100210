// The board control for other programs: the board check after every change, the loop refusal of
// the mouse wiring, CreateScript, CheckError and ErrorScript, on the real processor libraries.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

#include "Brettwerk/zkBoard.h"
#include "platform/messages.h"
#include "platform/testing/messagebox_recorder.h"
#include "test_support.h"

namespace brettwerk::test {
namespace {

QApplication& application() {
  static int argc = 1;
  static char name[] = "brettwerk_tests";
  static char* argv[] = {name, nullptr};
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}

class ControlTest : public ::testing::Test {
 protected:
  ControlTest() {
    application();
    previousClock = plat::setClockSource([this] { return now += 100; });
    control = std::make_unique<zkBoard>();
    control->setProcessorDatabase(RealCatalogue());
    control->setAppPath(QString::fromStdString(app.path()));
    control->resize(640, 300);
    control->show();
    QObject::connect(control.get(), &board::view::zkBoard::RunError,
                     [this](int32_t r) { runErrors.push_back(r); });
    norvalis::testing::writeFile(app.file("Data/Bild.bmp"), "BM");
  }
  ~ControlTest() override {
    control.reset();
    plat::setClockSource(previousClock);
  }

  board::Board& state() { return control->State(); }
  // A box of the processor with its top-left corner at the board point (x, y), committed.
  int32_t place(const std::string& funId, int32_t x, int32_t y) {
    control->Proz_Add(QString::fromStdString(funId));
    board::pbProcessor& box = state().Boxes.back();
    box.Frame.X1 = x;
    box.Frame.Y1 = y;
    control->UserControl_Show();
    return state().BoxCount();
  }
  QPoint middle(const board::pbRect& r) {
    return {(r.X1 + r.X2) / 2 + state().ScrollH, (r.Y1 + r.Y2) / 2 + state().ScrollV};
  }
  // A rubber line from output pin 1 of box `from` to input pin 1 of box `to`.
  void wire(int32_t from, int32_t to) {
    QWidget* surface = control->picView();
    const QPoint a = middle(state().box(from).OutPin(1).R);
    const QPoint b = middle(state().box(to).InPin(1).R);
    QTest::mousePress(surface, Qt::LeftButton, {}, a);
    for (const QPoint& at : {(a + b) / 2, b}) {
      QMouseEvent e(QEvent::MouseMove, at, surface->mapToGlobal(at), Qt::NoButton,
                    Qt::LeftButton, {});
      QApplication::sendEvent(surface, &e);
    }
    QTest::mouseRelease(surface, Qt::LeftButton, {}, b);
  }

  TempDir app;
  TempDir out;
  uint32_t now = 1000;
  plat::ClockSource previousClock;
  plat::testing::MessageBoxRecorder messages;
  std::unique_ptr<zkBoard> control;
  std::vector<int32_t> runErrors;
};

TEST_F(ControlTest, ChecksTheBoardAfterEveryChangeAndLetsTheTextGrow) {
  const int32_t input = place(kFileInput, 30, 30);
  ASSERT_EQ(runErrors, std::vector<int32_t>{4});
  const std::string first = control->ErrorScript().toStdString();
  EXPECT_NE(first.find("Input (Datei),1 -> Datei(en) nicht gefunden: \\Data\\"),
            std::string::npos)
      << first;
  EXPECT_NE(first.find("Input (Datei),1: OutputPin 1 nicht belegt\r\n"), std::string::npos);

  const int32_t negate = place(kNegate, 240, 30);
  const int32_t shown = place(kPicShow, 450, 30);
  state().box(input).Param[1] = procdb::Variant(std::string("Rfile://\\Data\\Bild.bmp"));
  wire(input, negate);
  wire(negate, shown);
  ASSERT_EQ(state().ConnCount(), 2);
  EXPECT_EQ(runErrors.back(), 0);
  EXPECT_EQ(runErrors.size(), 5U);
  const std::string text = control->ErrorScript().toStdString();
  EXPECT_EQ(text.rfind(first, 0), 0U);  // never cleared between changes
  EXPECT_EQ(text.substr(text.size() - 18), "\r\n\r\nkeine Fehler\r\n");

  QDir().mkpath(BRETTWERK_TEST_OUTPUT);
  EXPECT_TRUE(control->grab().save(QString(BRETTWERK_TEST_OUTPUT) + "/brettwerk_board.png"));

  QString report;
  EXPECT_FALSE(control->CheckError(report));
  EXPECT_EQ(runErrors.back(), 0);
  EXPECT_EQ(report, control->ErrorScript());
  EXPECT_TRUE(report.endsWith("\r\n\r\n\r\nkeine Fehler\r\n"));
  EXPECT_EQ(report.count("keine Fehler"), 1);

  state().box(shown).EnableSwitch.Pressed = false;
  EXPECT_TRUE(control->CheckError(report));
  EXPECT_EQ(runErrors.back(), -1);
  EXPECT_TRUE(report.endsWith("\r\n\r\nNegate,1: OutputPin 1 nicht belegt\r\n")) << report.toStdString();
}

TEST_F(ControlTest, RefusesAConnectionThatClosesALoopWithANote) {
  const std::string sink = kBlend;  // two inputs, one output
  const int32_t input = place(kFileInput, 30, 30);
  const int32_t a = place(sink, 240, 30);
  const int32_t b = place(kNegate, 450, 30);
  wire(input, a);
  wire(a, b);
  ASSERT_EQ(state().ConnCount(), 2);
  // Back from the negation into the blend's second input.
  QWidget* surface = control->picView();
  const QPoint from = middle(state().box(b).OutPin(1).R);
  const QPoint to = middle(state().box(a).InPin(2).R);
  QTest::mousePress(surface, Qt::LeftButton, {}, from);
  QMouseEvent e(QEvent::MouseMove, to, surface->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                {});
  QApplication::sendEvent(surface, &e);
  QTest::mouseRelease(surface, Qt::LeftButton, {}, to);
  EXPECT_EQ(state().ConnCount(), 2);
  ASSERT_EQ(messages.boxes.size(), 1U);
  EXPECT_EQ(messages.boxes[0].caption, "Hinweis");
  EXPECT_EQ(messages.boxes[0].text,
            "Sie versuchen gerade eine Schleife zu erstellen.\r\n\r\n"
            "Schleifen werden nicht unterstützt.");
}

TEST_F(ControlTest, CreatesTheScriptAtTheScriptFileUnlessGivenAPath) {
  const int32_t input = place(kFileInput, 30, 30);
  const int32_t negate = place(kNegate, 240, 30);
  state().box(input).Param[1] = procdb::Variant(std::string("Rfile://\\Data\\Bild.bmp"));
  control->setScriptFile(QString::fromStdString(out.file("Standard.zkr")));
  runErrors.clear();

  // The negation's output is required and open: the check fails and no script is written.
  QString path;
  QString flag;
  EXPECT_FALSE(control->CreateScript(path, flag));
  EXPECT_EQ(runErrors, std::vector<int32_t>{1});
  EXPECT_FALSE(QFile::exists(QString::fromStdString(out.file("Standard.zkr"))));
  EXPECT_NE(control->ErrorScript().indexOf("Negate,1: OutputPin 1 nicht belegt"), -1);

  wire(input, negate);
  state().box(negate).OutPin(1).Required = false;
  runErrors.clear();
  EXPECT_TRUE(control->CreateScript(path, flag));
  EXPECT_EQ(runErrors, std::vector<int32_t>{0});
  EXPECT_EQ(readFile(out.file("Standard.zkr")).substr(0, 10), "[Common]\r\n");
  path = QString::fromStdString(out.file("Anders.zkr"));
  EXPECT_TRUE(control->CreateScript(path, flag));
  EXPECT_EQ(readFile(out.file("Anders.zkr")), readFile(out.file("Standard.zkr")));

  // A later board the check refuses leaves the script that the control wrote before.
  const std::string written = readFile(out.file("Standard.zkr"));
  state().box(negate).OutPin(1).Required = true;
  path.clear();
  runErrors.clear();
  EXPECT_FALSE(control->CreateScript(path, flag));
  EXPECT_EQ(runErrors, std::vector<int32_t>{1});
  EXPECT_EQ(readFile(out.file("Standard.zkr")), written);
}

// The control keeps the board's undo stack: a saved state that is undone and overwritten by new
// changes is never taken for the saved one, and a workspace without boxes, loaded, is not its
// file once a box is added.
TEST_F(ControlTest, SavedIsTrueOnlyWhereTheBoardEqualsItsFile) {
  const QString full = QString::fromStdString(out.file("voll.zkp"));
  const QString empty = QString::fromStdString(out.file("leer.zkp"));
  ASSERT_TRUE(control->SaveFile(empty));
  place(kFileInput, 30, 30);
  ASSERT_TRUE(control->SaveFile(full));

  control->LoadFile(full);
  ASSERT_TRUE(control->Saved());
  place(kNegate, 240, 30);  // A
  ASSERT_TRUE(control->SaveFile(full));
  control->Undo();
  EXPECT_FALSE(control->Saved());
  place(kNegate, 240, 30);   // B
  place(kPicShow, 450, 30);  // C
  control->Undo();
  EXPECT_EQ(state().BoxCount(), 2);
  EXPECT_FALSE(control->Saved()) << "the board holds B, the file A";

  control->LoadFile(empty);
  ASSERT_TRUE(control->Saved());
  place(kNegate, 240, 30);
  place(kPicShow, 450, 30);
  control->Undo();
  EXPECT_EQ(state().BoxCount(), 1);
  EXPECT_FALSE(control->Saved()) << "the board holds a box, the file none";
}

}  // namespace
}  // namespace brettwerk::test
