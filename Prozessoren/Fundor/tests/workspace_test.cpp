// A workspace of three boxes run as the engine runs it: "Input (Datei)" reads a data-stream file,
// "Std Format" cleans it, "Speichern (Datei)" writes the result.
#include "fundor_testing.h"

namespace fundor::testing {
namespace {

TEST(WorkspaceTest, FileInputThenStdFormatThenFileOutput) {
  ScratchFolder root;
  resetKernel();
  auto w = fundor().call("FileOutput",
                         {in(zkLONG, {matrix(zkLONG, 3, 1, {1, 500, 3}), matrix(zkLONG, 3, 1, {5, 7, 900})})}, {},
                         {par(("wfile://" + (root / "ein.zkd")).c_str())});
  ASSERT_EQ(w.error, "");

  resetKernel();
  ASSERT_EQ(run("FileInput", {}, {{0, zkLONG}}, {par(("rfile://" + (root / "ein.zkd")).c_str())}).error, "");
  ASSERT_EQ(run("_StdFormat", {{0, zkLONG}}, {{1, zkDOUBLE}}, {par(0.0), par(100.0)}).error, "");
  vbDeleteDataStream(0);
  ASSERT_EQ(run("FileOutput", {{1, zkDOUBLE}}, {}, {par(("wfile://" + (root / "aus.zkd")).c_str())}).error, "");

  auto r = fundor().call("FileInput", {}, {out(zkDOUBLE)}, {par(("rfile://" + (root / "aus.zkd")).c_str())});
  ASSERT_EQ(r.error, "");
  ASSERT_EQ(r.outputs[0].size(), 2u);
  EXPECT_EQ(r.outputs[0][0].values, (std::vector<double>{1, 7, 3}));
  EXPECT_EQ(r.outputs[0][1].values, (std::vector<double>{5, 7, 3}));
}

}  // namespace
}  // namespace fundor::testing
