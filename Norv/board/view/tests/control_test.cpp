// The board control: drawing a loaded workspace, its properties, the file commands, adding and
// moving boxes, the preview processor and printing.
#include "test_support.h"

#include <QFile>
#include <QPageLayout>
#include <QPrinter>
#include <QScrollBar>
#include <filesystem>

#include "Ostrakit/testing/printer.h"
#include "Ostrakit/zkScreen.h"
#include "engine/script.h"
#include "platform/qt/testing/pdf_page.h"

namespace board::view::test {
namespace {

using BoardControl = BoardControlTest;

TEST_F(BoardControl, DrawsATwoBoxWorkspaceInTheColoursOfItsParts) {
  control->setConnectorColorByDatatype(true);
  control->LoadFile(QString::fromStdString(writeTwoBoxWorkspace(dir)));
  screenshot(*control, "board_two_boxes");
  const QImage view = viewShot();
  const pbProcessor& source = state().box(1);
  const pbProcessor& threshold = state().box(2);
  const pbConnector& wire = state().conn(1);

  EXPECT_EQ(pixel(view, 20, 310), QColor(115, 98, 106));  // the board
  EXPECT_EQ(pixel(view, 29, 310), QColor(0, 0, 0));       // an engraved grid line
  EXPECT_EQ(pixel(view, 30, 310), QColor(192, 192, 192));
  const auto centre = [&](const pbRect& r) {
    return pixel(view, (r.X1 + r.X2) / 2, (r.Y1 + r.Y2) / 2);
  };
  EXPECT_EQ(pixel(view, source.Frame.X1 + 4, source.Frame.Y2 - 4), QColor(128, 128, 128));
  EXPECT_EQ(centre(source.OutPin(1).R), QColor(9, 125, 98));      // optional pin: green
  EXPECT_EQ(centre(threshold.InPin(1).R), QColor(240, 220, 8));   // required pin: yellow
  EXPECT_EQ(centre(source.EnableSwitch), QColor(255, 20, 8));     // enabled: red lamp
  EXPECT_EQ(centre(threshold.CloseButton).red(), 0);              // the close button's cross
  // The BYTE wire, line 2 on its axis and lines 4 and 0 two pixels either side.
  for (int32_t line = 0; line < 5; ++line)
    EXPECT_EQ(pixel(view, wire.X1 + 6, wire.Y1 + 2 - line), rgb(WireColour(0, line)));
  EXPECT_EQ(pixel(view, wire.X2 - 8, wire.Y2), rgb(WireColour(0, 2)));

  // Without colours by data type every wire is drawn in one colour set.
  control->setConnectorColorByDatatype(false);
  control->Redraw();
  screenshot(*control, "board_two_boxes_plain_wires");
  EXPECT_EQ(pixel(viewShot(), wire.X1 + 6, wire.Y1), rgb(WireColour(4, 2)));

  // Selected boxes carry the inverting mark over the picture, never in it.
  control->SelectAll();
  const QImage selected = screenshot(*control, "board_two_boxes_selected");
  EXPECT_NE(viewShot(), view);
  EXPECT_TRUE(state().box(1).Selected && state().box(2).Selected);
  const QImage picture = control->Picture().copy();
  control->Redraw();
  EXPECT_EQ(control->Picture(), picture);
}

TEST_F(BoardControl, LoadFileStartsTheUndoHistoryFromTheFile) {
  control->LoadFile(QString::fromStdString(writeTwoBoxWorkspace(dir)));
  EXPECT_EQ(control->FileName(), QString::fromStdString(dir / "two.zkp"));
  EXPECT_TRUE(control->Saved());
  EXPECT_EQ(control->UndoCount(), 1);
  EXPECT_EQ(runErrors, std::vector<int32_t>{0});
  EXPECT_EQ(changed, 0);
  EXPECT_EQ(state().BoxCount(), 2);
  EXPECT_EQ(control->Script()->Commands()->Count(), 3);  // two calls, one delete

  // An empty workspace leaves nothing to undo.
  ModelBoard empty;
  brdSave::SaveBin_20(empty.board, dir / "empty.zkp");
  control->LoadFile(QString::fromStdString(dir / "empty.zkp"));
  EXPECT_EQ(control->UndoCount(), 0);
  EXPECT_TRUE(control->Saved());

  // A missing file: the object library's message, nothing else changes.
  control->LoadFile(QString::fromStdString(dir / "missing.zkp"));
  ASSERT_EQ(messages.boxes.size(), 1u);
  EXPECT_NE(messages.boxes[0].text.find("missing.zkp"), std::string::npos);
  EXPECT_EQ(control->FileName(), QString::fromStdString(dir / "empty.zkp"));
}

// A binary workspace whose header names another version.
void setVersion(const std::string& path, int32_t major, int32_t minor) {
  std::string bytes = norvalis::testing::readFile(path);
  std::memcpy(bytes.data() + 32, &major, 4);
  std::memcpy(bytes.data() + 36, &minor, 4);
  norvalis::testing::writeFile(path, bytes);
}

TEST_F(BoardControl, AfterALoadErrorTheBoardStillPaints) {
  control->LoadFile(QString::fromStdString(writeTwoBoxWorkspace(dir)));
  const std::string newer = writeTwoBoxWorkspace(dir, "newer.zkp");
  setVersion(newer, 2, 1);
  const std::string older = writeTwoBoxWorkspace(dir, "older.zkp");
  setVersion(older, 1, 0);

  control->LoadFile(QString::fromStdString(newer));
  EXPECT_EQ(loadErrors, std::vector<int32_t>{128});
  EXPECT_EQ(state().BoxCount(), 0);
  // The boxes of the board before are gone from the screen too.
  const QImage shown = screenshot(*control, "board_after_load_error");
  EXPECT_EQ(pixel(viewShot(), 70, 70), QColor(115, 98, 106));

  control->LoadFile(QString::fromStdString(older));
  EXPECT_EQ(loadErrors, (std::vector<int32_t>{128, 256}));
  EXPECT_TRUE(loadErrorsExt.empty());

  // A load-event handler that fails is reported; the load goes on and the board is drawn.
  QObject::connect(control.get(), &zkBoard::LoadProgress, [](int32_t) {
    throw std::runtime_error("handler failed");
  });
  control->LoadFile(QString::fromStdString(dir / "two.zkp"));
  ASSERT_FALSE(messages.boxes.empty());
  EXPECT_NE(messages.boxes.back().text.find("zkBoard::brd_SaveClass_LoadProgress"),
            std::string::npos);
  EXPECT_EQ(state().BoxCount(), 2);
  EXPECT_NE(pixel(viewShot(), 70, 70), QColor(115, 98, 106));
}

TEST_F(BoardControl, SaveFileMarksTheNewestSnapshotSaved) {
  control->Proz_Add(kNegateId);
  EXPECT_FALSE(control->Saved());
  const QString path = QString::fromStdString(dir / "saved.zkp");
  control->SaveFile(path);
  EXPECT_TRUE(control->Saved());
  EXPECT_EQ(control->FileName(), path);
  EXPECT_TRUE(std::filesystem::exists(path.toStdString()));
  EXPECT_EQ(changed, 1);  // the add; saving raises nothing

  control->setFileVersion(1);
  control->SaveFile(QString::fromStdString(dir / "saved.txt"));
  EXPECT_EQ(norvalis::testing::readFile(dir / "saved.txt").rfind(";zkProjectFile", 0), 0u);

  // A folder is not written and the refusal says why; an unknown format is an error.
  control->Proz_Add(kNegateId);
  control->SaveFile(QString::fromStdString(dir.path()));
  EXPECT_FALSE(control->Saved());
  ASSERT_EQ(messages.boxes.size(), 1u);
  EXPECT_NE(messages.boxes[0].text.find(dir.path()), std::string::npos);
  messages.boxes.clear();
  control->setFileVersion(7);
  control->SaveFile(path);
  ASSERT_EQ(messages.boxes.size(), 1u);
  EXPECT_NE(messages.boxes[0].text.find("Unbekannte Dateiversion, (1001)"), std::string::npos);
  EXPECT_NE(messages.boxes[0].text.find("zkBoard::SaveFile"), std::string::npos);
  EXPECT_FALSE(control->Saved());
}

// A value of the user's that the file's format cannot hold is the save's own refusal, said as the
// write failures are: one message that names the value, no report of a program fault; the file
// saved before stays as it was and the board stays unsaved.
TEST_F(BoardControl, AValueTheFormatCannotHoldIsSaidAsTheSavesRefusal) {
  const struct {
    int32_t version;
    std::string message;
  } forms[] = {
      {ZKP_ASCII_10, "Der Arbeitsbereich kann im Textformat nicht gespeichert werden: Parameter 1 von "
                     "\"Bild lesen, 1\" hat den Wert \"Łódź.bmp\", der Zeichen außerhalb von Windows-1252 enthält."},
      {ZKP_BIN_20, "Der Arbeitsbereich kann nicht gespeichert werden: Parameter 1 von \"Bild lesen, 1\" hat den "
                   "Wert \"Łódź.bmp\", der Zeichen außerhalb von Windows-1252 enthält."},
  };
  control->Proz_Add(kSourceId);
  const QString path = QString::fromStdString(dir / "alt.zkp");
  for (const auto& f : forms) {
    SCOPED_TRACE(f.version);
    state().box(1).Param[1] = std::string("a.bmp");
    control->setFileVersion(f.version);
    ASSERT_TRUE(control->SaveFile(path));
    const std::string before = norvalis::testing::readFile(path.toStdString());
    state().box(1).Param[1] = std::string("Łódź.bmp");
    state().Saved = false;
    messages.boxes.clear();
    EXPECT_FALSE(control->SaveFile(path));
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0].text, f.message);
    EXPECT_FALSE(control->Saved());
    EXPECT_EQ(norvalis::testing::readFile(path.toStdString()), before);
  }
}

TEST_F(BoardControl, CheckErrorReportsTheCompileWithDateAndTime) {
  control->LoadFile(QString::fromStdString(writeTwoBoxWorkspace(dir)));
  runErrors.clear();
  QString text;
  EXPECT_TRUE(control->CheckError(text));
  EXPECT_TRUE(text.endsWith("\r\n\r\n")) << text.toStdString();
  EXPECT_TRUE(text.contains(", "));
  EXPECT_EQ(runErrors, std::vector<int32_t>{0});
  EXPECT_TRUE(control->ErrorScript().isEmpty());

  control->Proz_Add(kViewId);  // its input is open
  EXPECT_FALSE(control->CheckError(text));
  EXPECT_TRUE(text.contains("Anzeige,1")) << text.toStdString();
  EXPECT_EQ(runErrors.back(), -1);
}

TEST_F(BoardControl, PropertiesHaveTheirInitialAndStoredValues) {
  EXPECT_EQ(control->GridWidth(), 30);
  EXPECT_EQ(control->GridStyle(), 1);
  EXPECT_TRUE(control->GridSnap());
  EXPECT_EQ(control->PinSize(), 11);
  EXPECT_TRUE(control->ShowTipText());
  EXPECT_FALSE(control->ConnectorColorByDatatype());
  EXPECT_EQ(control->FileVersion(), 2);
  EXPECT_EQ(control->UndoCount(), 0);

  // Read from an empty store: the stored defaults, colours by data type on.
  control->ReadProperties({});
  EXPECT_TRUE(control->ConnectorColorByDatatype());
  EXPECT_EQ(control->GridWidth(), 30);

  control->setGridWidth(20);
  control->setSkin(1);
  control->setAppPath("/opt/norvalis");
  control->setProjPath("/data");
  const QVariantMap stored = control->WriteProperties();
  EXPECT_FALSE(stored.contains("ProjPath"));
  EXPECT_FALSE(stored.contains("ScriptFile"));
  zkBoard other;
  other.ReadProperties(stored);
  EXPECT_EQ(other.GridWidth(), 20);
  EXPECT_EQ(other.Skin(), 1);
  EXPECT_EQ(other.AppPath(), "/opt/norvalis");
  EXPECT_EQ(other.ProjPath(), "");
  EXPECT_NE(other.Palette().BrushBackground->color(), QColor(115, 98, 106));

  // A script file changed only in letter case keeps Saved.
  control->setScriptFile("/a/Run.zkr");
  control->setSaved(true);
  control->setScriptFile("/A/RUN.ZKR");
  EXPECT_TRUE(control->Saved());
  control->setScriptFile("/a/other.zkr");
  EXPECT_FALSE(control->Saved());

  QString a, b;
  EXPECT_FALSE(control->CreateScript(a, b));
}

TEST_F(BoardControl, ProzAddPlacesABoxAtTheVisibleCorner) {
  state().ScrollH = -90;
  state().ScrollV = -60;
  control->Proz_Add(kThresholdId);
  ASSERT_EQ(state().BoxCount(), 1);
  EXPECT_EQ(state().box(1).Frame.X1, 90);
  EXPECT_EQ(state().box(1).Frame.Y1, 60);
  EXPECT_EQ(control->UndoCount(), 1);
  EXPECT_EQ(changed, 1);
  EXPECT_EQ(runErrors, std::vector<int32_t>{-1});  // its required input is open

  // An identifier the catalogue does not know adds nothing.
  control->Proz_Add("00000000-0000-0000-0000-000000000000");
  EXPECT_EQ(state().BoxCount(), 1);
  EXPECT_EQ(changed, 1);
}

TEST_F(BoardControl, ProzMoveGoesInWholeGridStepsFromTheAnchor) {
  control->Proz_Add(kNegateId);
  control->Proz_Add(kViewId);
  state().box(2).Frame.X1 = 150;
  control->UserControl_Show();
  struct Step {
    float to;
    int32_t left;
    int32_t anchor;
  };
  // GridWidth 30 with snapping: 14 and 15 pixels move nothing (0.5 rounds to 0), 16 move by 30.
  const Step snapped[] = {{14, 0, 0}, {15, 0, 0}, {16, 30, 30}, {44, 30, 30}, {46, 60, 60}};
  control->PressPoint = {0, 0};
  for (const Step& s : snapped) {
    control->Proz_Move(1, s.to, 0);
    EXPECT_EQ(state().box(1).Frame.X1, s.left) << s.to;
    EXPECT_EQ(control->PressPoint.x(), s.anchor) << s.to;
  }
  EXPECT_EQ(state().box(2).Frame.X1, 150);

  // Index 0 moves every selected box; without snapping every pixel counts.
  control->setGridSnap(false);
  state().box(1).Selected = true;
  state().box(2).Selected = true;
  control->Proz_Move(0, 67.5F, 7);
  EXPECT_EQ(state().box(1).Frame.X1, 68);
  EXPECT_EQ(state().box(2).Frame.X1, 158);
  EXPECT_EQ(state().box(2).Frame.Y1, 7);
  EXPECT_EQ(changed, 2);  // the two adds; moves commit nothing
}

TEST_F(BoardControl, ProzMoveMovesTheModelBeforeTheViewHasAPicture) {
  zkBoard hidden;  // never shown: no picture to draw on
  hidden.setProcessorDatabase(procdb::testing::smallTestingCatalogue());
  hidden.Proz_Add(kNegateId);
  hidden.Proz_Add(kViewId);
  hidden.setGridSnap(false);
  Board& b = hidden.State();
  b.box(2).Frame.X1 = 200;
  brdProz::LayoutBox(b, b.box(2));
  pbConnector c;
  c.ProzOut = 1;
  c.PinOut = 1;
  c.ProzIn = 2;
  c.PinIn = 1;
  b.Connections.push_back(c);
  brdConn::Route(b, 1, false);
  const int32_t wireStart = b.conn(1).X1;
  hidden.PressPoint = {0, 0};
  hidden.Proz_Move(1, 25, 10);
  hidden.Proz_Move(1, 40, 10);
  EXPECT_EQ(hidden.PressPoint, QPoint(40, 10));
  EXPECT_EQ(b.box(1).Frame.X1, 40) << "the box follows the anchor";
  EXPECT_EQ(b.box(1).Frame.Y1, 10);
  EXPECT_EQ(b.conn(1).X1, wireStart + 40) << "its wire is routed again";
}

TEST_F(BoardControl, APreviewShowsOneProcessorWithoutScrollBars) {
  const auto description = control->ProcessorDatabase()->Item(std::string_view(kThresholdId));
  control->setDemoProcessor(description);
  ASSERT_EQ(state().BoxCount(), 1);
  EXPECT_FALSE(control->HScroll1()->isVisible());
  const pbRect& frame = state().box(1).Frame;
  EXPECT_EQ(control->size(), QSize(frame.X2 - frame.X1, frame.Y2 - frame.Y1));
  screenshot(*control, "board_preview");
  EXPECT_EQ(pixel(viewShot(), 5, frame.Y2 - 5), QColor(128, 128, 128));
  control->setDemoProcessor(nullptr);
  EXPECT_TRUE(control->HScroll1()->isVisible());
}

// The print command prints on the program's current printer, where File > Print Setup points.
TEST_F(BoardControl, PrintOutWritesTheVisibleBoardUnderTheFileName) {
  control->LoadFile(QString::fromStdString(writeTwoBoxWorkspace(dir)));
  const QString pdf = QString::fromStdString(dir / "board.pdf");
  QPrinter& printer = ostrakit::CurrentPrinter();
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(pdf);
  control->PrintOut();
  printer.setOutputFileName({});
  QFile file(pdf);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  EXPECT_TRUE(bytes.startsWith("%PDF"));
  EXPECT_GT(bytes.size(), 5000);
  QDir().mkpath(BOARD_TEST_OUTPUT);
  QFile::remove(QString(BOARD_TEST_OUTPUT) + "/board_print.pdf");
  EXPECT_TRUE(QFile::copy(pdf, QString(BOARD_TEST_OUTPUT) + "/board_print.pdf"));
}

using ostrakit::testing::PrinterScope;

// The view comes out on paper at its size on screen under the workspace's file name, its top-left
// corner 20 mm and 25 mm into the printable area; a view wider or taller than the page within the same margins on the other two
// sides is reduced to fit, keeping its proportions.
TEST_F(BoardControl, PrintOutPrintsTheVisibleBoardAtItsSizeOnScreen) {
  control->LoadFile(QString::fromStdString(writeTwoBoxWorkspace(dir)));
  const QRectF printable = PrinterScope::printer().pageLayout().paintRect(QPageLayout::Millimeter);
  const double mmPerPixel = 25.4 / control->logicalDpiX();
  const double roomWidth = printable.width() - 40, roomHeight = printable.height() - 50;
  struct Case {
    QSize control;
    double widthMm, heightMm;
  };
  const Case cases[] = {
      {{400, 300}, 400 * mmPerPixel, 300 * mmPerPixel},
      {{1600, 400}, roomWidth, roomWidth / 4},
      {{300, 1500}, roomHeight / 5, roomHeight},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.control.width() << " x " << c.control.height());
    control->resize(c.control);
    QApplication::processEvents();
    const QString pdf = QString::fromStdString(dir / "shown.pdf");
    QFile::remove(pdf);
    {
      const PrinterScope printer(pdf);
      control->PrintOut();
    }
    const plat::qt::testing::PdfPage page = plat::qt::testing::readPdfPage(pdf);
    ASSERT_TRUE(page.read);
    EXPECT_EQ(page.texts, std::vector<QString>{"two.zkp"}) << "the workspace's file name above";
    ASSERT_EQ(page.pictures.size(), 1u);
    const QRectF board = page.pictures[0];
    EXPECT_NEAR(board.left(), printable.left() + 20, 0.25);
    EXPECT_NEAR(board.top(), printable.top() + 25, 0.25);
    EXPECT_NEAR(board.width(), c.widthMm, 0.25);
    EXPECT_NEAR(board.height(), c.heightMm, 0.25);
    if (c.control == QSize(400, 300)) {
      QDir().mkpath(BOARD_TEST_OUTPUT);
      QFile::remove(QString(BOARD_TEST_OUTPUT) + "/board_print_screen_size.pdf");
      EXPECT_TRUE(QFile::copy(pdf, QString(BOARD_TEST_OUTPUT) + "/board_print_screen_size.pdf"));
    }
  }
}

// A print with nowhere to print (no printer of the system, no output file) does nothing, and
// leaves the printer as it was: a PDF file set up on it afterwards (Print Setup) is printed.
TEST_F(BoardControl, PrintOutWithNowhereToPrintLeavesThePrinterForAFileSetUpLater) {
  control->LoadFile(QString::fromStdString(writeTwoBoxWorkspace(dir)));
  const QString pdf = QString::fromStdString(dir / "later.pdf");
  {
    const PrinterScope nowhere("");
    ASSERT_FALSE(ostrakit::CanPrint(PrinterScope::printer()));
    EXPECT_FALSE(control->PrintOut(PrinterScope::printer()));
    control->PrintOut();
    PrinterScope::printer().setOutputFileName(pdf);
    EXPECT_TRUE(control->PrintOut(PrinterScope::printer()));
  }
  EXPECT_TRUE(messages.texts().empty());
  QFile file(pdf);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_TRUE(file.readAll().startsWith("%PDF"));
}

// A grey-scale choice of Print Setup holds for the board's print and every later one.
TEST_F(BoardControl, PrintOutKeepsTheColourModeChosenInPrintSetup) {
  control->LoadFile(QString::fromStdString(writeTwoBoxWorkspace(dir)));
  QPrinter& printer = ostrakit::CurrentPrinter();
  const QPrinter::ColorMode before = printer.colorMode();
  printer.setColorMode(QPrinter::GrayScale);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QString::fromStdString(dir / "grey.pdf"));
  control->PrintOut();
  const QPrinter::ColorMode after = printer.colorMode();
  printer.setOutputFileName({});
  printer.setColorMode(before);
  EXPECT_EQ(after, QPrinter::GrayScale);
  EXPECT_GT(QFile(QString::fromStdString(dir / "grey.pdf")).size(), 5000);
}

}  // namespace
}  // namespace board::view::test
