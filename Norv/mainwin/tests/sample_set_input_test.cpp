// The sample-set input editor "Stichprobe": the sets of the data folder, the regions and pictures
// of the chosen set, and what OK and Cancel leave in the box's parameters.
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>

#include "board/view/zkBoard.h"
#include "docs/param_editing.h"
#include "docs/sample_set_input_editor.h"
#include "params_support.h"

namespace mainwin::test {
namespace {

using plat::qt::testing::whenOpen;
using procdb::Variant;
using procdb::VariantArray;

constexpr const char* kSampleSetInputId = "1F713D54-5FFB-11d1-B1C0-0020182C2F2F";

QStringList items(const QComboBox& box) {
  QStringList out;
  for (int i = 0; i < box.count(); ++i) out << box.itemText(i);
  return out;
}

class SampleSetInputTest : public MainWindowTest {
 protected:
  SampleSetInputTest() {
    settings.Set("DataPath", "1");
    settings.Set("DataPathCustom", data.path());
    for (const char* p : {"Picture/p1.bmp", "Picture/p2.bmp", "Picture/p3.bmp"}) writeFile(data / p, "x");
    writeSampleSet(data / "TestSets/b.zks", {"(gesamtes Bild)", "Kopf", "Fuss"},
                   {".\\Picture\\p1.bmp", "\\Picture\\p2.bmp", data / "Picture/p3.bmp"});
    writeSampleSet(data / "TestSets/A.zks", {"(gesamtes Bild)"}, {".\\Picture\\p1.bmp"});
    writeSampleSet(data / "TestSets/c.zks", {"(gesamtes Bild)", ""}, {".\\Picture\\p1.bmp"});
  }

  // Runs the box's parameter editing through the catalogue of the base processor library.
  void edit(VariantArray& V, std::function<void(docs::SampleSetInputEditor&, QDialog*)> act) {
    static auto catalogue = libraryCatalogue("Fundor.so");
    // The registered editor is the main window's; this wraps it to reach its controls.
    docs::RegisterHostEditor("Stichprobe", [this, act](QWidget* owner) {
      auto editor = std::make_unique<docs::SampleSetInputEditor>(owner, data.path());
      docs::SampleSetInputEditor* e = editor.get();
      whenOpen([e, act](QDialog* d) { act(*e, d); });
      return editor;
    });
    docs::ParamEditContext context{catalogue, program.path(), [this] { return data.path(); }, nullptr, "Norvalis"};
    docs::EditBoxParameters(kSampleSetInputId, V, context);
    docs::RegisterHostEditor("Stichprobe", {});
  }
};

TEST_F(SampleSetInputTest, StartListsTheSetsAndShowsTheStoredChoice) {
  VariantArray V{Variant(int16_t{0}), Variant("Rfile://\\TestSets\\b.zks"), Variant(int32_t{1}), Variant(int32_t{2})};
  const VariantArray stored = V;
  edit(V, [this](docs::SampleSetInputEditor& e, QDialog* d) {
    EXPECT_EQ(items(e.cboSp()), (QStringList{"A", "b", "c"}));
    EXPECT_EQ(e.cboSp().currentText(), "b");
    EXPECT_EQ(items(e.cboROI()), (QStringList{"(gesamtes Bild)", "Kopf", "Fuss"}));
    EXPECT_EQ(e.cboROI().currentIndex(), 1);
    EXPECT_EQ(e.cboImages().count(), 3);
    EXPECT_EQ(e.cboImages().itemText(1).toStdString(), data / "Picture/p2.bmp") << "\\ means the data folder";
    EXPECT_TRUE(e.optSingleImage().isChecked());
    EXPECT_EQ(e.cboImages().currentIndex(), 2);
    EXPECT_GE(e.DroppedWidth(), d->fontMetrics().horizontalAdvance(e.cboImages().itemText(2)) + 7);
    screenshot(*d, "params_sample_set_input");
    d->reject();
  });
  EXPECT_EQ(V, stored);
  EXPECT_TRUE(messages.boxes.empty());
}

TEST_F(SampleSetInputTest, SetsAreListedAsTheTreeListsThemAndFoundWithoutRegardToCase) {
  writeSampleSet(data / "TestSets/Äpfel.zks", {"(gesamtes Bild)"}, {".\\Picture\\p1.bmp"});
  writeSampleSet(data / "TestSets/über.zks", {"(gesamtes Bild)", "Kopf"}, {".\\Picture\\p1.bmp"});
  VariantArray V{Variant(int16_t{0}), Variant("Rfile://\\TestSets\\ÜBER.zks"), Variant(int32_t{1}), Variant(int32_t{-1})};
  edit(V, [](docs::SampleSetInputEditor& e, QDialog* d) {
    EXPECT_EQ(items(e.cboSp()), (QStringList{"A", "Äpfel", "b", "c", "über"}));
    EXPECT_EQ(e.cboSp().currentText(), "über");
    EXPECT_EQ(e.cboROI().currentIndex(), 1);
    d->findChild<QPushButton*>("btnOK")->click();
  });
  EXPECT_EQ(V, (VariantArray{Variant(int16_t{0}), Variant("Rfile://\\TestSets\\über.zks"), Variant(int32_t{1}),
                             Variant(int32_t{-1})}));
}

// A set whose name the workspace's Windows-1252 files cannot hold is refused at OK with a note
// naming it; the form stays open for another set, and the parameters keep their values till then.
TEST_F(SampleSetInputTest, ASetWhoseNameTheWorkspaceCannotHoldIsRefusedAtOk) {
  writeSampleSet(data / "TestSets/Łódź.zks", {"(gesamtes Bild)"}, {".\\Picture\\p1.bmp"});
  VariantArray V{Variant(int16_t{0}), Variant("Rfile://\\TestSets\\A.zks"), Variant(int32_t{0}), Variant(int32_t{0})};
  edit(V, [this, &V](docs::SampleSetInputEditor& e, QDialog* d) {
    e.cboSp().setCurrentIndex(e.cboSp().findText(QString::fromUtf8("Łódź")));
    ASSERT_EQ(e.cboSp().currentText(), QString::fromUtf8("Łódź"));
    messages.boxes.clear();
    d->findChild<QPushButton*>("btnOK")->click();
    EXPECT_TRUE(d->isVisible());
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0].text, "\"Łódź.zks\" kann nicht als Parameter gespeichert werden: Der Arbeitsbereich "
                                      "kann das Zeichen \"Ł\" nicht speichern. Bitte wählen Sie einen anderen Namen.");
    EXPECT_EQ(V[1].text(), "Rfile://\\TestSets\\A.zks");
    e.cboSp().setCurrentIndex(e.cboSp().findText("b"));
    d->findChild<QPushButton*>("btnOK")->click();
  });
  EXPECT_EQ(V[1].text(), "Rfile://\\TestSets\\b.zks");
}

TEST_F(SampleSetInputTest, OkStoresTheSetTheRegionAndAllPictures) {
  VariantArray V{Variant(int16_t{0}), Variant("Rfile://\\TestSets\\A.zks"), Variant(int32_t{0}), Variant(int32_t{0})};
  edit(V, [](docs::SampleSetInputEditor& e, QDialog* d) {
    e.cboSp().setCurrentIndex(1);
    e.cboROI().setCurrentIndex(2);
    e.optAllImage().click();
    EXPECT_FALSE(e.cboImages().isEnabled());
    d->findChild<QPushButton*>("btnOK")->click();
  });
  EXPECT_EQ(V, (VariantArray{Variant(int16_t{0}), Variant("Rfile://\\TestSets\\b.zks"), Variant(int32_t{2}),
                             Variant(int32_t{-1})}));
}

// Region names are free text of the set file, listed as the sample-set editor shows them: "|n"
// stored for a line break and "||" for a bar.
TEST_F(SampleSetInputTest, RegionNamesAreListedAsTheSampleSetEditorShowsThem) {
  writeSampleSet(data / "TestSets/Striche.zks", {"(gesamtes Bild)", "R||nS", "oben|nunten", "a|b"},
                 {".\\Picture\\p1.bmp"});
  VariantArray V{Variant(int16_t{0}), Variant("Rfile://\\TestSets\\Striche.zks"), Variant(int32_t{1}),
                 Variant(int32_t{-1})};
  edit(V, [](docs::SampleSetInputEditor& e, QDialog* d) {
    EXPECT_EQ(items(e.cboROI()), (QStringList{"(gesamtes Bild)", "R|nS", "oben\r\nunten", "a|b"}));
    d->reject();
  });
  EXPECT_TRUE(messages.boxes.empty());
}

TEST_F(SampleSetInputTest, AMissingSetPreselectsNothingAndABrokenSetIsReported) {
  VariantArray V{Variant(int16_t{0}), Variant("Rfile://\\TestSets\\weg.zks"), Variant(int32_t{0}), Variant(int32_t{-1})};
  const VariantArray stored = V;
  edit(V, [this](docs::SampleSetInputEditor& e, QDialog* d) {
    EXPECT_EQ(e.cboSp().currentIndex(), -1);
    EXPECT_EQ(e.cboROI().count(), 0);
    EXPECT_TRUE(e.optAllImage().isChecked());
    d->findChild<QPushButton*>("btnOK")->click();  // nothing chosen: OK stores nothing
    EXPECT_TRUE(d->isVisible());
    e.cboSp().setCurrentIndex(2);  // c: its second region has no name
    EXPECT_EQ(items(e.cboROI()), (QStringList{"(gesamtes Bild)"}));
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0].text, "Die Stichprobendatei konnte nicht ordnungsgemäß gelesen werden.");
    EXPECT_EQ(messages.boxes[0].caption, "Norvalis-Hinweis");
    d->reject();
  });
  EXPECT_EQ(V, stored);
}

// A set whose lists cannot be filled keeps nothing of the set chosen before, and OK stores
// nothing for it: the form stays open on the failure's text.
TEST_F(SampleSetInputTest, ABrokenSetKeepsNoListOfTheSetBeforeAndOkStoresNothingForIt) {
  writeSampleSet(data / "TestSets/d.zks", {"(gesamtes Bild)", "Kopf"}, {".\\Picture\\weg.bmp"});
  // A region count beyond 32 bits saturates, as the sample-set input reads it: it was taken as 1
  // region, which the set holds.
  writeFile(data / "TestSets/e.zks", "[Common]\r\nItems=1\r\nROIs=4294967297\r\n[Items]\r\n1=.\\Picture\\p1.bmp\r\n"
                                     "[ROI0]\r\nName=(gesamtes Bild)\r\n");
  VariantArray V{Variant(int16_t{0}), Variant("Rfile://\\TestSets\\b.zks"), Variant(int32_t{1}), Variant(int32_t{2})};
  const VariantArray stored = V;
  edit(V, [this](docs::SampleSetInputEditor& e, QDialog* d) {
    ASSERT_EQ(e.cboImages().count(), 3);
    auto* ok = d->findChild<QPushButton*>("btnOK");
    const struct {
      const char* set;
      QStringList regions;
      const char* text;
    } broken[] = {
        {"c", {"(gesamtes Bild)"}, "Die Stichprobendatei konnte nicht ordnungsgemäß gelesen werden."},
        {"d", {"(gesamtes Bild)", "Kopf"}, "Die Bilddateien konnten nicht gefunden werden."},
        {"e", {"(gesamtes Bild)"}, "Die Stichprobendatei konnte nicht ordnungsgemäß gelesen werden."},
    };
    for (const auto& row : broken) {
      SCOPED_TRACE(row.set);
      messages.boxes.clear();
      e.cboSp().setCurrentText(row.set);
      EXPECT_EQ(items(e.cboROI()), row.regions);
      EXPECT_EQ(e.cboImages().count(), 0) << "no picture of b is left in the list";
      ok->click();
      EXPECT_TRUE(d->isVisible());
      EXPECT_EQ(messages.texts(), (std::vector<std::string>{row.text, row.text}));
    }
    e.cboSp().setCurrentText("A");
    ok->click();
  });
  EXPECT_NE(V, stored);
  EXPECT_EQ(V[1].text(), "Rfile://\\TestSets\\A.zks");
  EXPECT_EQ(V[3], Variant(int32_t{0}));
}

TEST_F(SampleSetInputTest, WithoutSetsTheEditorIsNotShown) {
  std::filesystem::remove_all(data / "TestSets");
  VariantArray V{Variant(int16_t{0}), Variant("Rfile://\\TestSets\\b.zks"), Variant(int32_t{0}), Variant(int32_t{-1})};
  const VariantArray stored = V;
  static auto catalogue = libraryCatalogue("Fundor.so");
  docs::RegisterHostEditor("Stichprobe", [this](QWidget* owner) {
    return std::make_unique<docs::SampleSetInputEditor>(owner, data.path());
  });
  docs::ParamEditContext context{catalogue, program.path(), [this] { return data.path(); }, nullptr, "Norvalis"};
  docs::EditBoxParameters(kSampleSetInputId, V, context);
  docs::RegisterHostEditor("Stichprobe", {});
  EXPECT_EQ(messages.texts(), (std::vector<std::string>{"Es konnte keine Stichprobe gefunden werden."}));
  EXPECT_EQ(V, stored);
}

// The main window registers the editor, reading the data folder at each edit.
TEST_F(SampleSetInputTest, TheMainWindowOffersTheEditorForTheBoxOfItsWorkspace) {
  window->mnuFileNew_Click();
  board::view::zkBoard& board = window->WorkspaceWindow()->zkBoard1();
  board.setProcessorDatabase(libraryCatalogue("Fundor.so"));
  board.Proz_Add(kSampleSetInputId);
  ASSERT_EQ(board.State().BoxCount(), 1);
  whenOpen([](QDialog* d) {
    auto* sets = d->findChild<QComboBox*>("cboSp");
    ASSERT_NE(sets, nullptr);
    sets->setCurrentIndex(0);
    d->findChild<QPushButton*>("btnOK")->click();
  });
  QString fun = kSampleSetInputId;
  Q_EMIT board.ShowProperty(fun, board.State().box(1).Param);
  EXPECT_EQ(board.State().box(1).Param[1].text(), "Rfile://\\TestSets\\A.zks");
}

}  // namespace
}  // namespace mainwin::test
