// Processors of two libraries that carry one function identifier, on one board: each box is saved
// in both workspace forms and reloads to its own processor, with its own parameters; workspaces
// that name only the identifier load as they always did.
#include "board/zkp_file.h"
#include "procdb/convert.h"
#include "procdb/testing/fake_kernel_port.h"
#include "test_support.h"

namespace board::test {
namespace {

using namespace brdSave;
using procdb::VariantArray;

constexpr const char* kSharedId = "E3E53514-98EB-11D3-A70E-00104B50ABF5";

procdb::ProcessorRecordHost evaluation(const char* exportName, const char* caption, int32_t parameters) {
  procdb::ProcessorRecordHost r;
  r.ComputeExport = exportName;
  r.Caption = caption;
  r.FunctionId = kSharedId;
  r.CategoryPath = "Test\\";
  for (int32_t i = 0; i < parameters; ++i) r.Params.push_back({" ", 2, std::to_string(i)});
  r.PinsIn = {{"x", -1, 0x1d, 4, -1}};
  return r;
}

class SharedIdentifier : public BoardTest {
 protected:
  // A catalogue of the two libraries, or of the first alone.
  std::shared_ptr<procdb::zkProcessors> libraries(bool both) {
    auto c = std::make_shared<procdb::zkProcessors>();
    c->SetKernelPort(&port);
    c->AddFromDLL("/fake/Projektion.so");
    if (both) c->AddFromDLL("/fake/Rang.so");
    return c;
  }
  Board boardOn(std::shared_ptr<procdb::zkProcessors> c) {
    Board b = freshBoard();
    b.ProcessorDatabase = std::move(c);
    return b;
  }
  // The caption and parameters of every box.
  static std::string boxesOf(const Board& b) {
    std::string s;
    for (const pbProcessor& box : b.Boxes) {
      s += box.Caption.Caption + (box.Known ? "" : "?") + ":";
      for (size_t i = 1; i < box.Param.size(); ++i) s += " " + procdb::variantToText(box.Param[i]);
      s += "\n";
    }
    return s;
  }

  procdb::testing::FakeKernelPort port;
  TempDir dir;
  SharedIdentifier() {
    port.AddLibrary("/fake/Projektion.so", {{evaluation("_Bewertung", "Bewertung", 3)}, true, {}});
    port.AddLibrary("/fake/Rang.so", {{evaluation("_Rang", "Distanz Topologie", 5)}, true, {}});
  }
};

TEST_F(SharedIdentifier, EachBoxReloadsToItsOwnProcessorInBothForms) {
  const auto both = libraries(true);
  Board b = boardOn(both);
  ASSERT_EQ(both->Count(), 2);
  for (const auto& p : *both) ASSERT_TRUE(brdProz::AddBox(b, p->FunID));
  b.box(1).Param[3] = int32_t{7};
  b.box(2).Param[5] = int32_t{9};
  const std::string placed = boxesOf(b);
  EXPECT_EQ(placed, "Bewertung: 0 1 7\nDistanz Topologie: 0 1 2 3 9\n");
  for (const int32_t form : {ZKP_ASCII_10, ZKP_BIN_20}) {
    SCOPED_TRACE(form);
    const std::string path = dir.file("beide.zkp");
    b.FileVersion = form;
    ASSERT_TRUE(SaveWorkspace(b, path));
    if (form == ZKP_ASCII_10) {
      EXPECT_NE(readFile(path).find("Function=" + both->Item(1)->FunID + "\r\nDLLName=Projektion.so\r\n"
                                    "FKTname=_Bewertung\r\n"), std::string::npos);
    }
    Board loaded = boardOn(both);
    events.errors.clear();
    ASSERT_EQ(LoadWorkspace(loaded, path), LoadOutcome::Loaded);
    EXPECT_TRUE(events.errors.empty());
    EXPECT_EQ(boxesOf(loaded), placed);
    // Where the projection library is alone, its box still finds it.
    Board alone = boardOn(libraries(false));
    b.Boxes.pop_back();
    ASSERT_TRUE(SaveWorkspace(b, path));
    ASSERT_EQ(LoadWorkspace(alone, path), LoadOutcome::Loaded);
    EXPECT_EQ(boxesOf(alone), "Bewertung: 0 1 7\n");
    // Saved there, under the identifier it holds there, it comes back to it beside the other.
    alone.FileVersion = form;
    ASSERT_TRUE(SaveWorkspace(alone, path));
    Board again = boardOn(both);
    ASSERT_EQ(LoadWorkspace(again, path), LoadOutcome::Loaded);
    EXPECT_EQ(boxesOf(again), "Bewertung: 0 1 7\n");
    ASSERT_TRUE(brdProz::AddBox(b, both->Item(2)->FunID));
    b.box(2).Param[5] = int32_t{9};
  }
}

// With the library of one processor gone, its box is named by the caption, library and export the
// file stores beside the identifier, which the user may never have seen: the text form refuses the
// workspace with that finding, the binary form keeps the box and reports it alike.
TEST_F(SharedIdentifier, ABoxWhoseLibraryIsGoneIsNamedByCaptionLibraryAndExport) {
  const auto both = libraries(true);
  Board b = boardOn(both);
  for (const auto& p : *both) {
    if (p->Caption == "Bewertung") {
      ASSERT_TRUE(brdProz::AddBox(b, p->FunID));
    }
  }
  ASSERT_EQ(b.BoxCount(), 1);
  const std::string finding = "Bewertung, Projektion.so, _Bewertung (" + b.box(1).FunID + ")";
  auto rankAlone = std::make_shared<procdb::zkProcessors>();
  rankAlone->SetKernelPort(&port);
  rankAlone->AddFromDLL("/fake/Rang.so");
  for (const int32_t form : {ZKP_ASCII_10, ZKP_BIN_20}) {
    SCOPED_TRACE(form);
    const std::string path = dir.file("ohne.zkp");
    b.FileVersion = form;
    ASSERT_TRUE(SaveWorkspace(b, path));
    Board loaded = boardOn(rankAlone);
    events.errors.clear();
    EXPECT_EQ(LoadWorkspace(loaded, path), form == ZKP_ASCII_10 ? LoadOutcome::Failed : LoadOutcome::Loaded);
    EXPECT_EQ(events.errors, (std::vector<std::pair<int32_t, std::string>>{{LE_PROC_NOFOUND + LE_ERROR, finding}}));
  }
}

// Files that name only the identifier (text workspaces of earlier writers, binary ones without
// the names) bind to the processor that holds it, as they did before the two were told apart.
TEST_F(SharedIdentifier, AWorkspaceNamingOnlyTheIdentifierLoadsAsBefore) {
  const std::string path = dir.file("alt.zkp");
  writeFile(path, std::string(";zkProjectFile\r\n[Common]\r\n[Prozessors]\r\n1=P1\r\n[P1]\r\nFunction=") + kSharedId +
                      "\r\nLeft=5\r\nParameter=V1\r\nTypPar=T1\r\n[V1]\r\n1=1\r\n[T1]\r\n1=2\r\n");
  Board text = boardOn(libraries(true));
  ASSERT_EQ(LoadWorkspace(text, path), LoadOutcome::Loaded);
  EXPECT_EQ(boxesOf(text), "Distanz Topologie: 1 1 2 3 4\n");

  Bytes f;
  f.text(std::string("Norvalis        zkp     ")).lng(101).lng(0).lng(2).lng(0).lng(0).lng(0);
  f.lng(1).lng(1);
  const int32_t entry = f.position();
  f.lng(0);
  f.lng(1).lng(0).lng(30).lng(1).boolean(true).lng(11).lng(0).lng(0).str("");
  f.patchLng(entry, f.position());
  f.str(kSharedId).boolean(true).lng(-1).lng(0).lng(0);  // an empty parameter field
  f.lng(2147483647);
  f.patchLng(29, f.position() - 1);
  writeFile(path, f.bytes());
  Board binary = boardOn(libraries(true));
  ASSERT_EQ(LoadWorkspace(binary, path), LoadOutcome::Loaded);
  EXPECT_EQ(boxesOf(binary), "Distanz Topologie: 0 1 2 3 4\n");
}

}  // namespace
}  // namespace board::test
