// The processor database that the build writes into the program folder beside the libraries.
// (Here, among the main window's tests, the program's own libraries stay loaded while the
// libraries of the folder are described and unloaded, as in the program.)
#include "procdb/database.h"
#include "test_support.h"

namespace mainwin::test {
namespace {

// The identifier and caption of every processor in catalogue order.
std::string processorsOf(const procdb::zkProcDataBase& database) {
  std::string s;
  for (const auto& p : *database.Processors) s += p->FunID + " " + p->Caption + "\n";
  return s;
}

// A start in the program folder of this build finds the database up to date: it reads it, probes
// no library and writes nothing, and what it reads is what describing the libraries gives now.
TEST(BuiltDatabase, TheProgramFolderHoldsTheDescriptionOfItsLibraries) {
  const std::string bin = MAINWIN_PROGRAM_FOLDER;
  TempDir dir;
  const ScopedEnv config("NORVALIS_CONFIG_HOME", dir / "config");
  // An outdated database is then read as it is, not made anew in the build's folder.
  plat::SaveSetting("Norvalis2", "Settings", "UpdateDB", "False");
  const std::string npi = norvalis::testing::readFile(bin + "/ProcMain.npi");
  const std::string npd = norvalis::testing::readFile(bin + "/ProcMain.npd");
  ASSERT_FALSE(npi.empty()) << "the build writes " << bin << "/ProcMain.npi";
  ASSERT_FALSE(npd.empty()) << "the build writes " << bin << "/ProcMain.npd";
  const auto npiTime = std::filesystem::last_write_time(bin + "/ProcMain.npi");

  procdb::KorvundPort port;
  procdb::zkProcDataBase built(port);
  built.UpdateFie = bin + "/ProcMain.npd";
  built.DataBaseFile = bin + "/ProcMain.npi";
  built.DLLPath = bin;
  built.UserFolder = dir / "state/Norvalis2";
  built.LoadProcessors();
  EXPECT_FALSE(built.Rebuilt());
  EXPECT_FALSE(built.Libraries().Changed()) << "the list names every library of the folder with its time";
  EXPECT_EQ(built.DataBaseFile, bin + "/ProcMain.npi");
  EXPECT_GT(built.Processors->Count(), 100);
  EXPECT_EQ(std::filesystem::last_write_time(bin + "/ProcMain.npi"), npiTime);
  EXPECT_FALSE(std::filesystem::exists(dir / "state"));

  procdb::zkProcDataBase fresh(port);
  fresh.UpdateFie = dir / "ProcMain.npd";
  fresh.DataBaseFile = dir / "ProcMain.npi";
  fresh.DLLPath = bin;
  fresh.LoadProcessors();
  ASSERT_TRUE(fresh.Rebuilt());
  EXPECT_EQ(processorsOf(built), processorsOf(fresh));
  EXPECT_EQ(norvalis::testing::readFile(dir / "ProcMain.npd"), npd);
  EXPECT_EQ(norvalis::testing::readFile(dir / "ProcMain.npi"), npi);
}

}  // namespace
}  // namespace mainwin::test
