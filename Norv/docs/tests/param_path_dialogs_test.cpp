// The file and folder editors of a box's path parameter: Cancel leaves the parameter array as it
// was, also one shorter than the path and its filter.
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <filesystem>

#include "docs/param_editing.h"
#include "platform/qt/testing/heap_rounds.h"
#include "procdb/catalogue.h"
#include "test_support.h"

namespace docs::test {
namespace {

using procdb::Variant;
using procdb::VariantArray;

// A catalogue holding one path editor box per name, its identifier `prefix` and its number from 1.
std::shared_ptr<procdb::zkProcessors> editorCatalogue(const std::string& prefix,
                                                      std::initializer_list<const char*> editors) {
  auto catalogue = std::make_shared<procdb::zkProcessors>();
  int n = 0;
  for (const char* editor : editors) {
    auto p = catalogue->Add(prefix + std::to_string(++n));
    p->Config()->DllType = "I";
    p->Config()->FKTname = editor;
  }
  return catalogue;
}

TEST(ParamPathDialogs, CancelChangesNoArrayWhateverItsLength) {
  application();
  const std::filesystem::path folder = std::filesystem::current_path();  // the routing changes it
  TempDir program, data;
  const std::initializer_list<const char*> editors = {"Rfile", "Wfile", "Rpath", "Wpath"};
  const auto catalogue = editorCatalogue("33333333-0000-0000-0000-00000000000", editors);
  const ParamEditContext context{catalogue, program.path(), [&] { return data.path(); }, nullptr, "Norvalis"};
  plat::testing::MessageBoxRecorder messages;
  int n = 0;
  for (const char* editor : editors) {
    const std::string id = "33333333-0000-0000-0000-00000000000" + std::to_string(++n);
    for (const VariantArray& before : {VariantArray{}, VariantArray{Variant(int16_t{0})}}) {
      SCOPED_TRACE(std::string(editor) + " with " + std::to_string(before.size()) + " elements");
      VariantArray V = before;
      bool opened = false;
      plat::qt::testing::whenOpen([&](QDialog* d) {
        opened = true;
        d->reject();
      });
      EditBoxParameters(id, V, context);
      EXPECT_TRUE(opened);
      EXPECT_EQ(V, before);
    }
  }
  EXPECT_TRUE(messages.boxes.empty());
  std::filesystem::current_path(folder);
}

// Each fresh file dialog of the file editors draws its icons anew; what they were drawn at is
// dropped once it has closed, where each dialog kept some 16 kB in Qt's pixmap cache.
TEST(ParamPathDialogs, ShowingAndCancellingAFileEditorKeepsNothingPerRound) {
  application();
  const std::filesystem::path folder = std::filesystem::current_path();  // the routing changes it
  TempDir program, data;
  const std::initializer_list<const char*> editors = {"Rfile", "Wfile"};
  const auto catalogue = editorCatalogue("44444444-0000-0000-0000-00000000000", editors);
  const ParamEditContext context{catalogue, program.path(), [&] { return data.path(); }, nullptr, "Norvalis"};
  plat::testing::MessageBoxRecorder messages;
  int n = 0;
  for (const char* editor : editors) {
    SCOPED_TRACE(editor);
    const std::string id = "44444444-0000-0000-0000-00000000000" + std::to_string(++n);
    const size_t kept = plat::qt::testing::leastBytesKeptPerRound([&] {
      VariantArray V;
      plat::qt::testing::whenOpen([](QDialog* d) {
        ASSERT_NE(qobject_cast<QFileDialog*>(d), nullptr);
        (void)d->grab();
        d->reject();
      });
      EditBoxParameters(id, V, context);
    });
    if (HasFatalFailure()) break;
    EXPECT_LT(kept, 4096u) << "bytes kept per round: " << kept;
  }
  EXPECT_TRUE(messages.boxes.empty());
  std::filesystem::current_path(folder);
}

// A file or folder whose stored name the workspace's Windows-1252 files cannot hold is refused as it
// is chosen, with a note naming it: the file dialog stays open for another choice, and the
// parameter keeps its value until a name it can hold is chosen.
TEST(ParamPathDialogs, ANameTheWorkspaceCannotHoldIsRefusedWhenItIsChosen) {
  application();
  const std::filesystem::path folder = std::filesystem::current_path();  // the routing changes it
  TempDir program, data;
  norvalis::testing::writeFile(data / "Łódź.bmp", "x");
  norvalis::testing::writeFile(data / "Lodz.bmp", "x");
  std::filesystem::create_directories(data / "Łódź");
  auto catalogue = std::make_shared<procdb::zkProcessors>();
  for (const char* editor : {"Rfile", "Rpath"}) {
    auto p = catalogue->Add(std::string("33333333-0000-0000-0000-00000000000") + (editor[1] == 'f' ? "1" : "2"));
    p->Config()->DllType = "I";
    p->Config()->FKTname = editor;
  }
  const ParamEditContext context{catalogue, program.path(), [&] { return data.path(); }, nullptr, "Norvalis"};
  plat::testing::MessageBoxRecorder messages;
  // A dialog left open fails the test within seconds instead of hanging it.
  QTimer watchdog;
  watchdog.setSingleShot(true);
  QObject::connect(&watchdog, &QTimer::timeout, [] {
    ADD_FAILURE() << "a dialog stayed open";
    if (auto* open = qobject_cast<QDialog*>(QApplication::activeModalWidget())) open->reject();
  });

  VariantArray file{Variant(int16_t{0}), Variant("Rfile://"), Variant("Bitmap (*.bmp)|*.bmp"), Variant("bmp")};
  watchdog.start(5000);
  plat::qt::testing::whenOpen([&](QDialog* d) {
    auto* dialog = qobject_cast<QFileDialog*>(d);
    ASSERT_NE(dialog, nullptr);
    dialog->selectFile(QString::fromStdString(data / "Łódź.bmp"));
    d->accept();
    EXPECT_TRUE(d->isVisible());
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0].text, "\"" + (data / "Łódź.bmp") +
                                          "\" kann nicht als Parameter gespeichert werden: Der Arbeitsbereich kann das "
                                          "Zeichen \"Ł\" nicht speichern. Bitte wählen Sie einen anderen Namen.");
    dialog->selectFile(QString::fromStdString(data / "Lodz.bmp"));
    d->accept();
  });
  EditBoxParameters("33333333-0000-0000-0000-000000000001", file, context);
  EXPECT_EQ(file[1].text(), "Rfile://./Lodz.bmp");

  messages.boxes.clear();
  const VariantArray before{Variant(int16_t{0}), Variant("Rpath://")};
  VariantArray path = before;
  plat::qt::testing::whenOpen([&](QDialog* d) {
    auto* typed = d->findChild<QLineEdit*>("txtPath");
    ASSERT_NE(typed, nullptr);
    typed->setText(QString::fromStdString(data / "Łódź"));
    d->findChild<QPushButton*>("cmdOK")->click();
  });
  EditBoxParameters("33333333-0000-0000-0000-000000000002", path, context);
  EXPECT_EQ(path, before);
  ASSERT_EQ(messages.boxes.size(), 1u);
  EXPECT_NE(messages.boxes[0].text.find("das Zeichen \"Ł\" nicht speichern"), std::string::npos);
  watchdog.stop();
  std::filesystem::current_path(folder);
}

}  // namespace
}  // namespace docs::test
