// Parameter editing of a box: the routing by dialog kind, a processor library's dialog run through
// the kernel library, the program's path dialogs and the conversion of the parameter arrays.
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>

#include "board/view/zkBoard.h"
#include "docs/param_arrays.h"
#include "docs/param_editing.h"
#include "params_support.h"
#include "platform/dynlib.h"

namespace mainwin::test {
namespace {

using plat::qt::testing::control;
using plat::qt::testing::press;
using plat::qt::testing::whenOpen;
using procdb::Variant;
using procdb::VariantArray;

constexpr const char* kScalarAddId = "B4D0B004-B46F-11d1-B2D1-F8B99FED8635";

class ParamEditingTest : public MainWindowTest {
 protected:
  // Dialog libraries are found by their bare names in the processor folder, as in the program.
  ParamEditingTest() : previousFolder_(plat::processorFolder()) { plat::setProcessorFolder(MAINWIN_PROGRAM_FOLDER); }
  ~ParamEditingTest() override { plat::setProcessorFolder(previousFolder_); }

  // A new workspace whose board holds one box of the processor from the catalogue.
  board::view::zkBoard& boardWith(std::shared_ptr<procdb::zkProcessors> catalogue, const char* funId) {
    window->mnuFileNew_Click();
    board::view::zkBoard& board = window->WorkspaceWindow()->zkBoard1();
    board.setProcessorDatabase(std::move(catalogue));
    board.Proz_Add(funId);
    EXPECT_EQ(board.State().BoxCount(), 1);
    return board;
  }
  // Raises the board's ShowProperty for box 1, as a double click on it does.
  static void showProperty(board::view::zkBoard& board) {
    QString fun = QString::fromStdString(board.State().box(1).FunID);
    Q_EMIT board.ShowProperty(fun, board.State().box(1).Param);
  }

 private:
  std::string previousFolder_;
};

TEST_F(ParamEditingTest, ALibraryDialogChangesTheBoxOnOkAndCancelChangesNothing) {
  board::view::zkBoard& board = boardWith(libraryCatalogue("Pixmora.so"), kScalarAddId);
  const VariantArray before = board.State().box(1).Param;
  ASSERT_EQ(before.size(), 2u);

  whenOpen([](QDialog* d) {
    control<QLineEdit>(d, 1008)->setText("7,5");
    press(d, 2);
  });
  showProperty(board);
  EXPECT_EQ(board.State().box(1).Param, before);

  whenOpen([](QDialog* d) {
    EXPECT_EQ(control<QLineEdit>(d, 1008)->text(), "1");
    control<QLineEdit>(d, 1008)->setText("7,5");
    press(d, 1);
  });
  showProperty(board);
  EXPECT_EQ(board.State().box(1).Param, (VariantArray{Variant(int16_t{0}), Variant(7.5)}));
  EXPECT_TRUE(messages.boxes.empty()) << messages.boxes[0].text;
}

// The routes that end in a message leave the box's values alone.
TEST_F(ParamEditingTest, RoutesWithoutADialogShowTheirMessageAndChangeNothing) {
  auto catalogue = std::make_shared<procdb::zkProcessors>();
  struct Case {
    const char* dllType;
    const char* dllName;
    const char* function;
    std::string message;
  } cases[] = {
      {"", "", "", "Kein Konfigurationsmenü erforderlich!"},
      {"I", "", "Unbekannt", "Das Konfigurationsmenü des Prozessors konnte nicht gefunden werden.\r\n"
                             "Hinweis: Der Prozessor ist nicht korrekt angemeldet."},
      {"L", "", "DlgScalar", "Das Konfigurationsmenü des Prozessors konnte nicht gefunden werden.\r\n"
                             "Hinweis: Der Prozessor ist nicht korrekt angemeldet."},
      {"l", "Fehlt.so", "DlgScalar",
       "Das Konfigurationsmenü des Prozessors ist nicht in der Prozessorbibliothek \"" + program.path() +
           "/Fehlt.so\"\r\nHinweis: Möglicherweise ist der Prozessor nicht korrekt angemeldet oder die DLL "
           "nicht vorhanden."},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    const std::string id = "22222222-0000-0000-0000-00000000000" + std::to_string(++n);
    auto p = catalogue->Add(id);
    p->Config()->DllType = c.dllType;
    p->Config()->DLLName = c.dllName;
    p->Config()->FKTname = c.function;
    VariantArray V{Variant(int16_t{0}), Variant(3.0)};
    messages.boxes.clear();
    docs::ParamEditContext context{catalogue, program.path(), [this] { return data.path(); }, nullptr, "Norvalis"};
    docs::EditBoxParameters(id, V, context);
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0].text, c.message);
    EXPECT_EQ(V, (VariantArray{Variant(int16_t{0}), Variant(3.0)}));
  }
}

TEST_F(ParamEditingTest, AFileDialogOpensAtTheStoredFileAndStoresTheChoiceRelativeToTheBase) {
  writeFile(data / "Picture/a.jpg", "x");
  writeFile(data / "Picture/b.jpg", "x");
  settings.Set("DataPath", "1");
  settings.Set("DataPathCustom", data.path());
  auto catalogue = procdb::testing::smallTestingCatalogue();  // "Bild lesen" has the editor "rfile"
  const VariantArray stored{Variant(int16_t{0}), Variant("Rfile://./Picture/a.jpg"),
                            Variant("Bitmap (*.bmp)|*.bmp|JPEG Bild (*.jpg)|*.jpg"), Variant("bmp")};
  docs::ParamEditContext context{catalogue, program.path(), [this] { return data.path(); }, nullptr, "Norvalis"};

  for (bool choose : {false, true}) {
    VariantArray V = stored;
    whenOpen([&](QDialog* d) {
      auto* dialog = qobject_cast<QFileDialog*>(d);
      ASSERT_NE(dialog, nullptr);
      EXPECT_EQ(dialog->windowTitle(), "Öffnen");
      EXPECT_EQ(dialog->directory().absolutePath().toStdString(), data / "Picture");
      EXPECT_EQ(dialog->selectedNameFilter(), "JPEG Bild (*.jpg) (*.jpg)");
      EXPECT_EQ(dialog->defaultSuffix(), "jpg");
      if (!choose) return d->reject();
      dialog->selectFile(QString::fromStdString(data / "Picture/b.jpg"));
      d->accept();
    });
    docs::EditBoxParameters(procdb::testing::kSourceId, V, context);
    if (choose) {
      ASSERT_EQ(V.size(), stored.size());
      EXPECT_EQ(V[1].text(), "Rfile://./Picture/b.jpg");
    } else {
      EXPECT_EQ(V, stored);
    }
  }
}

TEST_F(ParamEditingTest, AFolderDialogStoresTheChosenFolderRelativeToTheBase) {
  std::filesystem::create_directories(data / "Ziel/Neu");
  auto catalogue = std::make_shared<procdb::zkProcessors>();
  auto p = catalogue->Add("33333333-0000-0000-0000-000000000001");
  p->Config()->DllType = "I";
  p->Config()->FKTname = "wpath";
  docs::ParamEditContext context{catalogue, program.path(), [this] { return data.path(); }, nullptr, "Norvalis"};
  const VariantArray stored{Variant(int16_t{0}), Variant("Wpath://Ziel/")};
  for (bool choose : {false, true}) {
    VariantArray V = stored;
    whenOpen([&](QDialog* d) {
      EXPECT_EQ(d->windowTitle(), "Zielverzeichnis");
      auto* path = d->findChild<QLineEdit*>("txtPath");
      ASSERT_NE(path, nullptr);
      EXPECT_EQ(path->text().toStdString(), data / "Ziel") << "opens at the stored folder";
      path->setText(QString::fromStdString(data / "Ziel/Neu"));
      d->findChild<QPushButton*>(choose ? "cmdOK" : "cmdCancel")->click();
    });
    docs::EditBoxParameters(p->FunID, V, context);
    if (choose) {
      EXPECT_EQ(V[1].text(), "Wpath://./Ziel/Neu");
    } else {
      EXPECT_EQ(V, stored);
    }
  }
}

TEST(ParamArraysTest, TheArraysCarryEveryTypeAndComeBackAsTheyWent) {
  const VariantArray V{Variant(int16_t{0}), Variant(uint8_t{7}),  Variant(int16_t{-3}), Variant(int32_t{70000}),
                       Variant(1.5f),       Variant(2.25),        Variant("Rfile://x.bmp"), Variant(int32_t{4})};
  docs::OwnedParameterArrays arrays;
  docs::ToParameterArrays(V, arrays);
  ASSERT_NE(arrays.arrays().Types, nullptr);
  const auto* types = static_cast<const int32_t*>(arrays.arrays().Types->pvData);
  EXPECT_EQ(std::vector<int32_t>(types, types + 7), (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 2}));
  EXPECT_EQ(SafeArrayElementCount(arrays.arrays().Texts), 6u) << "up to the last text parameter";
  VariantArray back;
  docs::FromParameterArrays(arrays.arrays(), back);
  EXPECT_EQ(back, V);
}

TEST(ParamArraysTest, ABoxWithoutParametersHandsNothingOverAndKeepsItsArray) {
  const VariantArray V{Variant(int16_t{-1})};
  docs::OwnedParameterArrays arrays;
  docs::ToParameterArrays(V, arrays);
  EXPECT_EQ(arrays.arrays().Types, nullptr);
  VariantArray back = V;
  docs::FromParameterArrays(arrays.arrays(), back);
  EXPECT_EQ(back, V);
}

TEST(ParamPathsTest, TheInitialFolderAndTheFilterEntryFollowTheStoredValue) {
  TempDir base, program;
  std::filesystem::create_directories(base / "Sub");
  std::filesystem::create_directories(program / "Only");
  struct Case {
    std::string value, folder, file;
  } cases[] = {
      {"Rfile://Sub/x.bmp", base / "Sub", "x.bmp"},
      {"rFILE://\\Sub\\x.bmp", base / "Sub/", "x.bmp"},
      {"Rfile://\\Only\\x.bmp", program / "Only/", "x.bmp"},
      {"Rfile://\\Nirgends\\x.bmp", base.path() + "/", "x.bmp"},
      {"Rfile://", base.path(), ""},
      {"x.bmp", base.path(), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    const docs::InitialPlace place = docs::InitialFolder(c.value, "Rfile://", base.path(), program.path());
    EXPECT_EQ(place.Folder, c.folder);
    EXPECT_EQ(place.File, c.file);
  }
  const std::string filter = "Bitmap (*.bmp)|*.bmp|Alle (*.*)|*.jpg;*.*";
  EXPECT_EQ(docs::FilterIndex(filter, ""), 1);
  EXPECT_EQ(docs::FilterIndex(filter, "gif"), 1);
  EXPECT_EQ(docs::FilterIndex(filter, "BMP"), 1);
  EXPECT_EQ(docs::FilterIndex(filter, "jpg"), 2) << "found in a pattern only";
}

}  // namespace
}  // namespace mainwin::test
