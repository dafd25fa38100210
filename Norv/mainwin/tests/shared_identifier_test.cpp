// The projection library's "Bewertung" and the distance-topology library's "Distanz Topologie"
// carry one function identifier. With both libraries in the program folder, each is in the tree,
// is placed from it, runs its own export with its own parameters, and comes back as itself from a
// workspace saved in either form.
#include "board/view/zkBoard.h"
#include "platform/qt/testing/wait.h"
#include "procdb/convert.h"
#include "procdb/database.h"
#include "test_support.h"
#include "tree/view/nTree.h"
#include "tree/view/tree_item_model.h"

#include <QTreeView>

#include <algorithm>
#include <functional>
#include <set>

namespace mainwin::test {
namespace {

using tree::TreeNode;

// The first node below `parent` that has the text and no children (a processor), its ancestors
// expanded; null when there is none.
TreeNode* processorNode(tree::view::nTree& tree, TreeNode* parent, const std::string& text) {
  for (const auto& c : parent->Children) {
    if (c->Text == text && c->Children.empty()) return c.get();
    tree.Model().SetExpanded(c.get(), true);
    if (TreeNode* found = processorNode(tree, c.get(), text)) return found;
    tree.Model().SetExpanded(c.get(), false);
  }
  return nullptr;
}

void clickProcessor(tree::view::nTree& tree, const std::string& caption) {
  TreeNode* node = processorNode(tree, tree.Model().Root(), caption);
  ASSERT_NE(node, nullptr) << caption;
  QApplication::processEvents();
  const QModelIndex i = tree.ItemModel().IndexOf(node);
  tree.Tree1()->scrollTo(i);
  plat::qt::testing::waitPast(200);  // past the tree's click lock
  QTest::mouseClick(tree.Tree1()->viewport(), Qt::LeftButton, {}, tree.Tree1()->visualRect(i).center());
}

std::string boxesOf(const board::Board& b) {
  std::string s;
  for (const board::pbProcessor& box : b.Boxes) {
    s += box.Caption.Caption + ":";
    for (size_t i = 1; i < box.Param.size(); ++i) s += " " + procdb::variantToText(box.Param[i]);
    s += "\n";
  }
  return s;
}

// The workbench started on the libraries of the program folder, describing them anew.
class SharedIdentifier : public ::testing::Test {
 protected:
  SharedIdentifier() {
    application();
    texts::SetLanguage(texts::Language::German);
    messages.answerWith(plat::IDNO);  // a placed workspace is not kept when a saved one opens
  }
  void SetUp() override {
    ASSERT_TRUE(workbench.Start()) << (messages.boxes.empty() ? "" : messages.boxes[0].text);
  }

  SettingsScope settings;
  TempDir data;
  plat::testing::MessageBoxRecorder messages;
  RealWorkbench workbench{settings, data, {}};
};

TEST_F(SharedIdentifier, BothEvaluationsArePlacedFromTheTreeRunTheirOwnExportsAndReloadAsThemselves) {
  MainWindow& window = workbench.Main();
  window.resize(1000, 700);
  tree::view::nTree& tree = window.zkTree();
  tree.Tree_ini(data.path());
  QApplication::processEvents();

  for (const char* caption : {"Random", "Bewertung", "Distanz Topologie"}) clickProcessor(tree, caption);
  ASSERT_NE(window.WorkspaceWindow(), nullptr);
  board::Board& placed = window.WorkspaceWindow()->zkBoard1().State();
  ASSERT_EQ(placed.BoxCount(), 3) << boxesOf(placed);
  EXPECT_EQ(boxesOf(placed), "Random: 0 1 1 1 1 1 Random\nBewertung: 0 1 1\nDistanz Topologie: 0 1 0 1 1\n");
  EXPECT_NE(placed.box(2).FunID, placed.box(3).FunID);

  // Three vectors of four elements feed both inputs of each; the neighbour counts differ per
  // processor and are read from each one's own indices (Bewertung 1, 2; Rankolt 1, 4).
  placed.box(1).Param[3] = int32_t{4};
  placed.box(1).Param[6] = int32_t{3};
  placed.box(2).Param[2] = int32_t{2};
  placed.box(2).Param[3] = int32_t{3};
  placed.box(3).Param[2] = int32_t{2};
  placed.box(3).Param[3] = int32_t{7};
  placed.box(3).Param[5] = int32_t{5};
  for (int32_t target : {2, 3})
    for (int32_t pin : {1, 2}) {
      board::pbConnector c;
      c.ProzOut = 1;
      c.PinOut = 1;
      c.ProzIn = target;
      c.PinIn = pin;
      placed.Connections.push_back(c);
      board::brdCommFun::ChooseConnectionType(placed, placed.ConnCount(), -1);
      board::brdConn::Route(placed, placed.ConnCount(), false);
    }
  const std::string shown = boxesOf(placed);
  for (const int32_t form : {board::ZKP_ASCII_10, board::ZKP_BIN_20}) {
    SCOPED_TRACE(form);
    const std::string path = data / (form == board::ZKP_ASCII_10 ? "text.zkp" : "binaer.zkp");
    placed.FileVersion = form;
    ASSERT_TRUE(board::brdSave::SaveWorkspace(placed, path));
    messages.boxes.clear();
    window.OpenDocumentFile(path);
    ASSERT_TRUE(window.HasWorkspace());
    EXPECT_TRUE(messages.boxes.empty()) << messages.boxes[0].text;
    const board::Board& loaded = window.WorkspaceWindow()->zkBoard1().State();
    EXPECT_EQ(boxesOf(loaded), shown);
    EXPECT_EQ(loaded.box(2).FunID, placed.box(2).FunID);
    EXPECT_EQ(loaded.box(3).FunID, placed.box(3).FunID);

    window.ProtocolPane().clear();
    window.Item("mnuWSScriptGo")->trigger();
    const std::string protocol = window.ProtocolPane().toPlainText().toStdString();
    EXPECT_NE(protocol.find("MCount 3 n=4 m=4 nnnx=2 mnny=3"), std::string::npos) << protocol;
    EXPECT_NE(protocol.find("MCount 3 n=4 m=4 nnnx=2 mnny=5"), std::string::npos) << protocol;
    EXPECT_NE(protocol.find("keine Fehler"), std::string::npos) << protocol;
    EXPECT_TRUE(messages.boxes.empty()) << messages.boxes[0].text;
  }
  screenshot(window, "mainwin_shared_identifier");
}

// Every processor record of every library of the program folder has its description in the
// database the workbench builds, under an identifier of its own, and a processor node in the tree.
TEST_F(SharedIdentifier, EveryProcessorOfEveryLibraryIsInTheDatabaseAndInTheTree) {
  const procdb::zkProcDataBase& database = *workbench.Bench().Database();
  ASSERT_TRUE(database.Rebuilt());
  procdb::KorvundPort port;
  size_t records = 0;
  std::set<std::string> identifiers;
  for (const auto& p : *database.Processors) identifiers.insert(procdb::toUpperAscii(p->FunID));
  EXPECT_EQ(identifiers.size(), static_cast<size_t>(database.Processors->Count()));
  for (int32_t i = 1; i <= database.Libraries().Count(); ++i) {
    const auto& library = database.Libraries().Item(i);
    if (!library->IsProcessorDLL) continue;
    const auto described = port.getInfosProcs(library->FullPath);
    ASSERT_TRUE(described.has_value()) << library->FullPath;
    for (const procdb::ProcessorRecordHost& r : *described) {
      ++records;
      const auto found = std::find_if(database.Processors->begin(), database.Processors->end(), [&](const auto& p) {
        return procdb::IsFunctionOf(*p->Funktion(), library->DLLName, procdb::trimBlanks(r.ComputeExport)) &&
               p->Caption == procdb::trimBlanks(r.Caption);
      });
      EXPECT_NE(found, database.Processors->end()) << library->DLLName << " " << r.Caption;
    }
  }
  EXPECT_EQ(records, static_cast<size_t>(database.Processors->Count()));

  tree::view::nTree& tree = workbench.Main().zkTree();
  tree.Tree_ini(data.path());
  size_t visible = 0;
  for (const auto& p : *database.Processors) visible += p->IsUnVisible == 0;
  // The processor nodes below "Prozessoren", every branch opened (a branch fills when opened).
  std::function<size_t(TreeNode*, bool)> leaves = [&](TreeNode* n, bool below) -> size_t {
    if (below || n->Text == "Norvalis" || n == tree.Model().Root()) tree.Model().SetExpanded(n, true);
    size_t count = below && n->Children.empty() ? 1 : 0;
    for (const auto& c : n->Children) count += leaves(c.get(), below || c->Text == "Prozessoren");
    return count;
  };
  EXPECT_EQ(leaves(tree.Model().Root(), false), visible);
}

// A processor folder of symbolic links to every library of the program folder but `gone`.
void linkLibrariesBut(const TempDir& folder, const std::string& gone) {
  for (const auto& entry : std::filesystem::directory_iterator(MAINWIN_PROGRAM_FOLDER)) {
    const std::string name = entry.path().filename().string();
    if (entry.path().extension() == ".so" && name != gone)
      std::filesystem::create_symlink(entry.path(), folder / name);
  }
}

// A workspace of both evaluations, saved by this version in either form, opened where one of the
// two libraries is gone from the processor folder: the text form is refused, and the binary form
// keeps the box of the library that is gone with its caption, names and parameters, reported as
// missing, never turned into the other library's processor. Saved there and opened again with
// both libraries, every box is itself again; its identifier alone would make the evaluation the
// distance topology, as the one that saved it had taken the evaluation's identifier.
TEST(SharedIdentifierOneLibraryGone, ItsBoxIsReportedAndKeptNeverSwappedForTheOther) {
  application();
  texts::SetLanguage(texts::Language::German);
  SettingsScope settings;
  TempDir data;
  plat::testing::MessageBoxRecorder messages;
  messages.answerWith(plat::IDNO);
  const auto workbenchOn = [&](const std::string& processorFolder) {
    auto w = std::make_unique<RealWorkbench>(settings, data, std::vector<std::string>{});
    settings.Set("ProcPath", processorFolder);
    EXPECT_TRUE(w->Start()) << (messages.boxes.empty() ? "" : messages.boxes[0].text);
    return w;
  };

  // Placed and saved with both libraries.
  std::string shown, evaluationId, distanceId;
  {
    const auto bench = workbenchOn(MAINWIN_PROGRAM_FOLDER);
    board::Board placed;
    placed.ProcessorDatabase = bench->Bench().Database()->Processors;
    for (const auto& p : *placed.ProcessorDatabase) {
      if (p->Caption == "Bewertung") evaluationId = p->FunID;
      if (p->Caption == "Distanz Topologie") distanceId = p->FunID;
    }
    for (const std::string& id : {evaluationId, distanceId}) {
      ASSERT_TRUE(board::brdProz::AddBox(placed, id)) << id;
      placed.Boxes.back().Frame.X1 = 40 + 200 * placed.BoxCount();
      placed.Boxes.back().Frame.Y1 = 60;
      board::brdProz::LayoutBox(placed, placed.Boxes.back());
    }
    placed.box(1).Param[2] = int32_t{2};
    placed.box(1).Param[3] = int32_t{3};
    placed.box(2).Param[3] = int32_t{7};
    placed.box(2).Param[5] = int32_t{5};
    shown = boxesOf(placed);
    ASSERT_EQ(shown, "Bewertung: 0 2 3\nDistanz Topologie: 0 1 7 1 5\n");
    for (const int32_t form : {board::ZKP_ASCII_10, board::ZKP_BIN_20}) {
      placed.FileVersion = form;
      ASSERT_TRUE(board::brdSave::SaveWorkspace(placed, data / (form == board::ZKP_ASCII_10 ? "text.zkp" : "binaer.zkp")));
    }
    bench->Main().CloseByProgram();
  }

  const struct {
    const char* library;
    int32_t box;  // the box of its processor
    const char* caption;
  } gone[] = {{"Rankolt.so", 2, "Distanz Topologie"}, {"Projizierer.so", 1, "Bewertung"}};
  for (const auto& g : gone) {
    SCOPED_TRACE(g.library);
    const std::string resaved = data / (std::string("ohne ") + g.library + ".zkp");
    {
      TempDir procs;
      linkLibrariesBut(procs, g.library);
      const auto bench = workbenchOn(procs.path());
      MainWindow& window = bench->Main();
      messages.boxes.clear();
      window.OpenDocumentFile(data / "text.zkp");
      EXPECT_FALSE(window.HasWorkspace());
      EXPECT_EQ(messages.boxes.size(), 1u);

      window.ProtocolPane().clear();
      window.OpenDocumentFile(data / "binaer.zkp");
      ASSERT_TRUE(window.HasWorkspace());
      board::Board& loaded = window.WorkspaceWindow()->zkBoard1().State();
      EXPECT_EQ(boxesOf(loaded), shown);
      const board::pbProcessor& missing = loaded.box(g.box);
      EXPECT_FALSE(missing.Known);
      EXPECT_EQ(missing.FunID, g.box == 1 ? evaluationId : distanceId);
      EXPECT_EQ(missing.DLLName, g.library);
      const board::pbProcessor& other = loaded.box(3 - g.box);
      EXPECT_TRUE(other.Known);
      EXPECT_EQ(other.Caption.Caption, g.box == 1 ? "Distanz Topologie" : "Bewertung");
      const std::string protocol = window.ProtocolPane().toPlainText().toStdString();
      EXPECT_NE(protocol.find(std::string(g.caption) + ", " + g.library), std::string::npos) << protocol;
      loaded.FileVersion = board::ZKP_BIN_20;
      ASSERT_TRUE(board::brdSave::SaveWorkspace(loaded, resaved));
      window.CloseByProgram();
    }
    const auto bench = workbenchOn(MAINWIN_PROGRAM_FOLDER);
    MainWindow& window = bench->Main();
    messages.boxes.clear();
    window.OpenDocumentFile(resaved);
    ASSERT_TRUE(window.HasWorkspace());
    EXPECT_TRUE(messages.boxes.empty()) << messages.boxes[0].text;
    const board::Board& back = window.WorkspaceWindow()->zkBoard1().State();
    EXPECT_EQ(boxesOf(back), shown);
    ASSERT_EQ(back.BoxCount(), 2);
    EXPECT_TRUE(back.box(1).Known && back.box(2).Known);
    EXPECT_EQ(back.box(1).FunID, evaluationId);
    EXPECT_EQ(back.box(2).FunID, distanceId);
    window.CloseByProgram();
  }
}

}  // namespace
}  // namespace mainwin::test
