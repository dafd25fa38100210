// File > Print with nowhere to print, as a new user meets it (fresh settings on a machine without
// a printer: the PDF printer without a file), and with a file chosen in Print Setup that cannot be
// written when the print begins, for every window the menu prints and for the protocol pane: one
// plain message that says so and names Print Setup, no page begun; a PDF file chosen in Print
// Setup afterwards is printed by the same window and by another.
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPrintDialog>
#include <QPushButton>
#include <QTimer>

#include <linux/fs.h>

#include <filesystem>
#include <functional>

#include "Ostrakit/testing/printer.h"
#include "norvalis/testing/volumes.h"
#include "board/view/zkBoard.h"
#include "docs/chart_window.h"
#include "docs/picture_window.h"
#include "docs/text_window.h"
#include "docs/workspace_window.h"
#include "featureview/doc_watch.h"
#include "test_support.h"

namespace mainwin::test {
namespace {

using norvalis::testing::FolderFlag;
using norvalis::testing::readFile;
using norvalis::testing::SmallDisk;
using norvalis::testing::writeFile;
using ostrakit::testing::PrinterScope;

const char* const kNothingToPrintToGerman =
    "Es gibt nichts, worauf gedruckt werden kann: Es ist weder ein Drucker noch eine Datei zum Drucken "
    "eingerichtet. Unter \"Druckereinrichtung\" wählen Sie einen Drucker oder eine Datei.";
const char* const kNothingToPrintToEnglish =
    "There is nothing to print to: neither a printer nor a file to print into is set up. \"Print Setup\" "
    "chooses a printer or a file.";

// Answers the next Print Setup dialog as a user does: the file printer the dialog shows on a
// machine without printers stays chosen, the file's name is typed, OK is clicked.
void answerPrintSetup(const std::string& pdf) {
  QTimer::singleShot(0, [pdf] {
    auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr) << "no Print Setup dialog";
    auto* name = dialog->findChild<QLineEdit*>("filename");
    ASSERT_NE(name, nullptr);
    ASSERT_TRUE(name->isEnabled()) << "the dialog offers no file to print into";
    name->setText(QString::fromStdString(pdf));
    auto* buttons = dialog->findChild<QDialogButtonBox*>();
    ASSERT_NE(buttons, nullptr);
    QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
  });
}

// A PDF the printer finished: it begins with the header and ends with the end-of-file marker.
bool wholePdf(const std::string& bytes) {
  return bytes.starts_with("%PDF") && bytes.find("%%EOF", bytes.size() > 32 ? bytes.size() - 32 : 0) != std::string::npos;
}

struct PrintMenu : MainWindowTest {
  // Every window the File menu prints, each with some content, and the protocol pane.
  PrintMenu() {
    window->Item("mnuFileNew")->trigger();
    window->WorkspaceWindow()->zkBoard1().Proz_Add(kNegateId);

    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    EXPECT_TRUE(image.save(QString::fromStdString(data / "bild.bmp"), "BMP"));
    window->OpenDocumentFile(data / "bild.bmp");

    auto* text = new docs::frmDocTxtOut(*window);
    window->AddDocWindow(text)->show();
    text->txtOut()->setPlainText("Zeile eins\nZeile zwei");

    window->AddDocWindow(new docs::frmDocChart(*window))->show();

    window->AddDocWindow(new featureview::frmDocWatch(*window, *window))->show();
    window->AppendProtocol("Ablauf beendet.");
    QApplication::processEvents();
  }

  // Gives the keyboard focus to `widget` in its window, as a click there does.
  void focusOn(QWidget& widget) {
    for (QWidget* w = &widget; w != nullptr; w = w->parentWidget())
      if (auto* sub = qobject_cast<QMdiSubWindow*>(w)) window->DocumentArea().setActiveSubWindow(sub);
    QApplication::setActiveWindow(window.get());
    widget.setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(widget.isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == &widget);
  }

  struct Printed {
    std::string name;  // the window's form name
    QWidget* widget;
    bool pane;  // the protocol pane first asks whether to print
  };
  std::vector<Printed> printed() {
    std::vector<Printed> out;
    for (docs::DocWindow* w : window->DocWindows()) out.push_back({docs::FormName(w->Kind()), w, false});
    out.push_back({"the protocol pane", &window->ProtocolPane(), true});
    return out;
  }

  // File > Print on `target`; the texts of the messages it gave.
  std::vector<std::string> print(const Printed& target) {
    messages.boxes.clear();
    focusOn(*target.widget);
    window->Item("mnuFilePrint")->trigger();
    return messages.texts();
  }

  // Print Setup as the user does it, to a PDF file `pdf`, then File > Print on `target` and on
  // `other`: each writes the file.
  void expectPrintedAfterPrintSetup(const Printed& target, const Printed& other, const std::string& pdf) {
    answerPrintSetup(pdf);
    window->Item("mnuFilePrintSetup")->trigger();
    ASSERT_EQ(PrinterScope::printer().outputFileName().toStdString(), pdf);
    const std::vector<std::string> asked =
        target.pane ? std::vector<std::string>{GetResString(4002)} : std::vector<std::string>{};
    EXPECT_EQ(print(target), asked);
    EXPECT_TRUE(wholePdf(readFile(pdf))) << "printed by " << target.name;
    std::filesystem::remove(pdf);
    print(other);
    EXPECT_TRUE(wholePdf(readFile(pdf))) << "printed by " << other.name;
    std::filesystem::remove(pdf);
  }
};

TEST_F(PrintMenu, NowhereToPrintIsSaidOnceAndAPdfChosenInPrintSetupIsPrintedByEveryWindow) {
  const std::vector<Printed> targets = printed();
  std::vector<std::string> names;
  for (const Printed& t : targets) names.push_back(t.name);
  ASSERT_EQ(names, (std::vector<std::string>{"frmDocWorkSpace", "frmDocPic", "frmDocTxtOut", "frmDocChart",
                                             "frmDocWatch", "the protocol pane"}));
  for (size_t i = 0; i < targets.size(); ++i) {
    const Printed& target = targets[i];
    const Printed& other = targets[(i + 1) % targets.size()];
    SCOPED_TRACE(target.name);
    const PrinterScope nowhere("");
    ASSERT_FALSE(ostrakit::CanPrint(PrinterScope::printer()));
    EXPECT_EQ(print(target), std::vector<std::string>{kNothingToPrintToGerman});
    EXPECT_NE(PrinterScope::printer().printerState(), QPrinter::Active) << "a page left begun";
    EXPECT_FALSE(std::filesystem::exists(data / "druck.pdf"));
    expectPrintedAfterPrintSetup(target, other, data / "druck.pdf");
  }
}

// The PDF file chosen in Print Setup lies in a folder that no longer takes new files (immutable,
// which refuses the superuser too) or that is gone: every window and the protocol pane say so in
// one message that names the file and the cause, write nothing and leave the printer idle; a
// writable file chosen afterwards is printed by the same window and by another.
TEST_F(PrintMenu, AFileThatCannotBeWrittenIsNamedOnceWithItsCauseAndAWritableOneChosenAfterwardsIsPrinted) {
  const std::vector<Printed> targets = printed();
  ASSERT_EQ(targets.size(), 6u);
  const std::string question = GetResString(4002);
  const std::string fixed = data / "fest", gone = data / "weg";
  std::filesystem::create_directory(fixed);
  std::filesystem::create_directory(gone);
  std::filesystem::remove(gone);
  const FolderFlag immutable(fixed, FS_IMMUTABLE_FL);
  struct Place {
    const char* name;
    std::string pdf;
    std::string said;
  };
  std::vector<Place> places = {
      {"a folder gone", gone + "/druck.pdf",
       "Es wurde nichts gedruckt. Die Datei \"" + gone + "/druck.pdf\" kann nicht gespeichert werden: Den Ordner \"" +
           gone + "\" gibt es nicht mehr. Unter \"Druckereinrichtung\" wählen Sie eine andere Datei oder einen "
           "Drucker."}};
  if (immutable.applied())
    places.push_back({"an immutable folder", fixed + "/druck.pdf",
                      "Es wurde nichts gedruckt. Die Datei \"" + fixed +
                          "/druck.pdf\" kann nicht gespeichert werden: In den Ordner \"" + fixed +
                          "\" darf nicht geschrieben werden. Unter \"Druckereinrichtung\" wählen Sie eine andere "
                          "Datei oder einen Drucker."});
  for (const Place& place : places) {
    for (size_t i = 0; i < targets.size(); ++i) {
      const Printed& target = targets[i];
      const Printed& other = targets[(i + 1) % targets.size()];
      SCOPED_TRACE(std::string(place.name) + ", " + target.name);
      const PrinterScope refused(place.pdf);
      std::vector<std::string> said = {place.said};
      if (target.pane) said.insert(said.begin(), question);
      EXPECT_EQ(print(target), said);
      EXPECT_FALSE(std::filesystem::exists(place.pdf));
      EXPECT_NE(PrinterScope::printer().printerState(), QPrinter::Active) << "a page left begun";
      expectPrintedAfterPrintSetup(target, other, data / "druck.pdf");
    }
  }
  if (!immutable.applied()) GTEST_SKIP() << "the folder could not be made immutable; only a folder gone was tried";
}

// The message comes in the interface's language; it is the one the box shows.
TEST_F(PrintMenu, NowhereToPrintIsSaidInTheInterfacesLanguage) {
  const PrinterScope nowhere("");
  const Printed picture = printed()[1];
  EXPECT_EQ(print(picture), std::vector<std::string>{kNothingToPrintToGerman});
  screenshotMessage(messages.boxes.at(0), "mainwin_nothing_to_print_to");
  texts::SetLanguage(texts::Language::English);
  const std::vector<std::string> english = print(picture);
  texts::SetLanguage(texts::Language::German);
  EXPECT_EQ(english, std::vector<std::string>{kNothingToPrintToEnglish});
  screenshotMessage(messages.boxes.at(0), "mainwin_nothing_to_print_to_english");
}

// The English interface, as an English locale starts the program: its own texts and the object
// library's; German again when the scope ends.
struct EnglishPrintTexts {
  EnglishPrintTexts() {
    texts::SetLanguage(texts::Language::English);
    zkCommon().OstrakitInit("Language", zkValue(1));
  }
  ~EnglishPrintTexts() {
    texts::SetLanguage(texts::Language::German);
    zkCommon().OstrakitInit("Language", zkValue(0));
  }
  EnglishPrintTexts(const EnglishPrintTexts&) = delete;
  EnglishPrintTexts& operator=(const EnglishPrintTexts&) = delete;
};

// A file that cannot be written is said in the interface's language, its cause too.
TEST_F(PrintMenu, AFileThatCannotBeWrittenIsSaidInTheInterfacesLanguage) {
  const std::string gone = data / "weg";
  const PrinterScope refused(gone + "/druck.pdf");
  const Printed chart = printed()[3];
  EXPECT_EQ(print(chart), std::vector<std::string>{"Es wurde nichts gedruckt. Die Datei \"" + gone +
                                                   "/druck.pdf\" kann nicht gespeichert werden: Den Ordner \"" + gone +
                                                   "\" gibt es nicht mehr. Unter \"Druckereinrichtung\" wählen Sie "
                                                   "eine andere Datei oder einen Drucker."});
  screenshotMessage(messages.boxes.at(0), "mainwin_print_file_refused");
  std::vector<std::string> english;
  {
    const EnglishPrintTexts scope;
    english = print(chart);
  }
  EXPECT_EQ(english, std::vector<std::string>{"Nothing was printed. The file \"" + gone +
                                              "/druck.pdf\" cannot be saved: the folder \"" + gone +
                                              "\" no longer exists. \"Print Setup\" chooses another file or a "
                                              "printer."});
  screenshotMessage(messages.boxes.at(0), "mainwin_print_file_refused_english");
}

// A PDF file chosen on a disk that is full, or has room for part of the page only: every window
// and the protocol pane say so once, naming the file and the cause; an old file of that name is
// left byte for byte and no cut file or scratch file is left; a print afterwards, by another
// window into a file chosen in Print Setup on a disk with room, writes a whole PDF.
TEST_F(PrintMenu, APrintOntoAFullDiskIsSaidOnceKeepsTheOldFileAndLeavesThePrinterWorking) {
  SmallDisk disk;
  if (!disk.mounted()) GTEST_SKIP() << disk.reason();
  const std::vector<Printed> targets = printed();
  ASSERT_EQ(targets.size(), 6u);
  const std::string pdf = disk / "druck.pdf";
  const std::string old = "%PDF-1.4 alt\n%%EOF\n";
  struct Case {
    const char* name;
    bool oldFile;
    size_t room;  // bytes left free on the disk
  };
  const Case cases[] = {{"an old file on a full disk", true, 0}, {"no file, room for part of a page", false, 4096}};
  const std::string said = "Es wurde nichts gedruckt. Die Datei \"" + pdf +
                           "\" kann nicht gespeichert werden: Auf dem Datenträger ist kein Platz mehr für sie. Unter "
                           "\"Druckereinrichtung\" wählen Sie eine andere Datei oder einen Drucker.";
  for (const Case& c : cases) {
    std::filesystem::remove(pdf);
    disk.unfill();
    if (c.oldFile) writeFile(pdf, old);
    disk.fill(c.room);
    ASSERT_TRUE(disk.filledAsAsked());
    for (size_t i = 0; i < targets.size(); ++i) {
      const Printed& target = targets[i];
      const Printed& other = targets[(i + 1) % targets.size()];
      SCOPED_TRACE(std::string(c.name) + ", " + target.name);
      const PrinterScope full(pdf);
      std::vector<std::string> expected = {said};
      if (target.pane) expected.insert(expected.begin(), GetResString(4002));
      EXPECT_EQ(print(target), expected);
      if (c.oldFile) {
        EXPECT_TRUE(readFile(pdf) == old) << "the old file changed; now " << readFile(pdf).size() << " bytes";
      }
      const std::vector<std::string> left =
          c.oldFile ? std::vector<std::string>{".filler", "druck.pdf"} : std::vector<std::string>{".filler"};
      EXPECT_EQ(namesIn(disk.path()), left) << "a cut or scratch file left";
      expectPrintedAfterPrintSetup(other, target, data / "druck.pdf");
    }
  }
}

// A PDF name under which a folder stands, or one whose folder is a file: said in the object
// library's words, in the interface's language, and nothing is written.
TEST_F(PrintMenu, AFolderUnderThePdfsNameOrAFileInItsFoldersPlaceIsSaidInTheLibrarysWords) {
  const std::string folder = data / "ordner.pdf", file = data / "datei.txt";
  std::filesystem::create_directory(folder);
  writeFile(file, "kein Ordner");
  struct Case {
    std::string pdf;
    std::string german, english;
  };
  const Case cases[] = {
      {folder, "Es wurde nichts gedruckt. \"" + folder + "\" ist keine Datei. Unter \"Druckereinrichtung\" wählen Sie "
                                                      "eine andere Datei oder einen Drucker.",
       "Nothing was printed. \"" + folder + "\" is not a file. \"Print Setup\" chooses another file or a printer."},
      {file + "/druck.pdf",
       "Es wurde nichts gedruckt. Die Datei \"" + file + "/druck.pdf\" kann nicht gespeichert werden: Der Ordner \"" +
           file + "\" konnte nicht gefunden werden! Unter \"Druckereinrichtung\" wählen Sie eine andere Datei oder einen "
           "Drucker.",
       "Nothing was printed. The file \"" + file + "/druck.pdf\" cannot be saved: The folder \"" + file +
           "\" could not be found! \"Print Setup\" chooses another file or a printer."},
  };
  const Printed picture = printed()[1];
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pdf);
    const PrinterScope refused(c.pdf);
    EXPECT_EQ(print(picture), std::vector<std::string>{c.german});
    std::vector<std::string> english;
    {
      const EnglishPrintTexts scope;
      english = print(picture);
    }
    EXPECT_EQ(english, std::vector<std::string>{c.english});
  }
  EXPECT_TRUE(std::filesystem::is_empty(folder));
  EXPECT_EQ(readFile(file), "kein Ordner");
}

// What the next Print Setup dialog shows, read when it is up, then closed with Cancel.
struct SetupShown {
  QString title, button, file;
  bool fileEnabled = false;
};
SetupShown cancelPrintSetup(MainWindow& window, const std::string& screenshot) {
  SetupShown shown;
  QTimer::singleShot(0, [&shown, screenshot] {
    auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr) << "no Print Setup dialog";
    shown.title = dialog->windowTitle();
    auto* buttons = dialog->findChild<QDialogButtonBox*>();
    ASSERT_NE(buttons, nullptr);
    shown.button = buttons->button(QDialogButtonBox::Ok)->text();
    auto* name = dialog->findChild<QLineEdit*>("filename");
    ASSERT_NE(name, nullptr);
    shown.file = name->text();
    shown.fileEnabled = name->isEnabled();
    plat::qt::testing::screenshot(*dialog, screenshot);
    QTest::mouseClick(buttons->button(QDialogButtonBox::Cancel), Qt::LeftButton);
  });
  window.Item("mnuFilePrintSetup")->trigger();
  return shown;
}

// Print Setup sets the printer up and prints nothing: it is titled and buttoned so, in the
// interface's language, and with fresh settings (no file chosen, as File > Print says) it shows
// no file as chosen; Cancel leaves the printer without one. A file set up shows as chosen.
TEST_F(PrintMenu, PrintSetupIsTitledAsASetupAndShowsNoFileThatPrintDoesNotUse) {
  {
    const PrinterScope fresh("");
    const SetupShown german = cancelPrintSetup(*window, "mainwin_print_setup");
    EXPECT_EQ(german.title, "Druckereinrichtung");
    EXPECT_EQ(german.button, "OK");
    EXPECT_TRUE(german.fileEnabled) << "the dialog offers no file to print into";
    EXPECT_EQ(german.file, "");
    EXPECT_EQ(PrinterScope::printer().outputFileName(), "");
    SetupShown english;
    {
      const EnglishPrintTexts scope;
      english = cancelPrintSetup(*window, "mainwin_print_setup_english");
    }
    EXPECT_EQ(english.title, "Print Setup");
    EXPECT_EQ(english.button, "OK");
    EXPECT_EQ(english.file, "");
  }
  const PrinterScope chosen(data / "gewählt.pdf");
  EXPECT_EQ(cancelPrintSetup(*window, "mainwin_print_setup_file").file.toStdString(), data / "gewählt.pdf");
}

}  // namespace
}  // namespace mainwin::test
