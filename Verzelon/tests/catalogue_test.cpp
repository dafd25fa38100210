// The processor database classes as another program uses them from the shared library: the
// descriptions of a real processor library read through the kernel library, written to a
// database file and read back.
#include <gtest/gtest.h>

#include "norvalis/testing/files.h"
#include "procdb/catalogue.h"
#include "procdb/korvund_port.h"

namespace {

TEST(VerzelonCatalogue, DescribesAProcessorLibraryAndKeepsItInADatabaseFile) {
  procdb::KorvundPort port;
  procdb::zkProcessors catalogue;
  catalogue.SetKernelPort(&port);
  ASSERT_GT(catalogue.AddFromDLL(VERZELON_BIN_DIR "/Pixmora.so"), 0);
  const auto negate = catalogue.Item("b4d0b009-b46f-11d1-b2d1-f8b99fed8635");
  ASSERT_NE(negate, nullptr);
  EXPECT_EQ(negate->Caption, "Negate");
  EXPECT_EQ(negate->Funktion()->DLLName, "Pixmora.so");
  EXPECT_EQ(negate->Funktion()->FKTname, "_Negate");
  EXPECT_NE(negate->FunctionInDLL, 0);

  norvalis::testing::TempDir dir;
  catalogue.ExportToFile(dir.file("ProcMain.npi"), procdb::kFileBin22);
  procdb::zkProcessors copy;
  copy.SetDataBaseFile(dir.file("ProcMain.npi"));
  EXPECT_EQ(copy.Count(), catalogue.Count());
  EXPECT_EQ(copy.Item(negate->FunID)->PinIn()->Count(), 1);
}

}  // namespace
