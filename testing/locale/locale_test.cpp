// Files, protocols and scripts carry numbers in one form whatever locale the user runs under:
// every writer gives the same bytes under a German locale as under C, and every reader reads
// them back, also after the program showed a dialog (which makes a Qt application object, and
// that takes the user's locale).
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <map>
#include <string>

#include "Ostrakit/zkFile_Nif.h"
#include "board/board.h"
#include "board/boxes.h"
#include "board/zkp_file.h"
#include "engine/script.h"
#include "engine/zkr_file.h"
#include "norvalis/testing/files.h"
#include "norvalis/testing/locale.h"
#include "platform/qt/testing/dialog_driver.h"
#include "procdb/catalogue.h"
#include "procdb/library_answers.h"
#include "procdb/testing/fake_catalogue.h"
#include "zkTestHarness.h"

namespace {

using namespace korvund::testing;
using norvalis::testing::GermanLocale;
using norvalis::testing::readFile;
using norvalis::testing::TempDir;

Harness& fundor() {
  static Harness harness(FUNDOR_LIBRARY);
  return harness;
}

// What one round of writing produced: each file's bytes and the protocol text, by name.
using Written = std::map<std::string, std::string>;

void setFolder(int32_t (*entry)(BSTR*), const std::string& folder) {
  BSTR b = SysAllocString(folder.c_str());
  entry(&b);
  SysFreeString(b);
}

// Writes one of each kind of text with fractions into a fresh folder, checks that each reads
// back, and returns the bytes.
Written writeAndReadBack() {
  TempDir dir;
  Written written;

  // The object library's NIF file.
  zkFile_Nif nif;
  nif.SetSize(1, 2);
  nif.Name(1, "Probe");
  nif.Value(1, 1, 2.5);
  nif.Value(1, 2, -0.125);
  std::string path = dir / "objekt.nif";
  EXPECT_TRUE(nif.Save(path));
  written["objekt.nif"] = readFile(path);
  zkFile_Nif nifBack;
  EXPECT_TRUE(nifBack.Load(path));
  EXPECT_EQ(nifBack.Value(1, 1), 2.5);
  EXPECT_EQ(nifBack.Value(1, 2), -0.125);

  // The base processors' NIF file and the confusion-matrix protocol, run through the kernel.
  fundor();
  vbVarNull();  // the folders are appended to what the kernel holds
  setFolder(vbSetProjectPath, dir.path());
  setFolder(vbSetAppPath, dir.path());
  auto r = fundor().call("FileOutput", {in(matrix(zkDOUBLE, 2, 1, {0.5, -2.25}))}, {},
                         {par("wfile://\\strom.nif")});
  EXPECT_EQ(r.error, "");
  written["strom.nif"] = readFile(dir / "strom.nif");
  r = fundor().call("FileInput", {}, {out(zkDOUBLE)}, {par("rfile://\\strom.nif")});
  EXPECT_EQ(r.error, "");
  if (r.outputs.size() == 1 && r.outputs[0].size() == 1)
    EXPECT_EQ(r.outputs[0][0].values, (std::vector<double>{0.5, -2.25}));
  else
    ADD_FAILURE() << "the NIF file did not read back";
  std::vector<Matrix> actual, target;
  for (double c : {1, 2, 2}) actual.push_back(matrix(zkLONG, 1, 1, {c}));
  for (double c : {1, 2, 1}) target.push_back(matrix(zkLONG, 1, 1, {c}));
  r = fundor().call("zkKonMatrix", {in(zkLONG, actual), in(zkLONG, target)}, {out(zkDOUBLE)});
  EXPECT_EQ(r.error, "");
  written["protocol"] = r.protocol;

  // The kernel script text.
  engine::knlScript script;
  auto desc = std::make_shared<procdb::zkProcessor>();
  desc->FunID = procdb::testing::kThresholdId;
  desc->Funktion()->DLLName = "Pixmora.so";
  desc->Funktion()->FKTname = "_BinImage";
  auto call = script.Commands()->Add(engine::kCallProcessor, desc);
  call->ProcName = "Schwelle,1";
  call->Parameter.Add("Schwelle", zkDOUBLE, procdb::Variant(127.75));
  call->Parameter.Add("Faktor", zkFLOAT, procdb::Variant(0.5f));
  engine::brdScript zkr;
  zkr.Save(dir / "lauf.zkr", script.Commands(), 0);
  written["lauf.zkr"] = readFile(dir / "lauf.zkr");

  // The processor database and its ini export.
  auto catalogue = procdb::testing::smallTestingCatalogue();
  catalogue->Item(procdb::testing::kThresholdId)->Param = {procdb::Variant(), 0.5, 0.25f};
  for (const auto& [name, code] : {std::pair{"ProcMain.npi", procdb::kFileBin22},
                                   std::pair{"ProcMain.ini", procdb::kFileIni}}) {
    catalogue->ExportToFile(dir / name, code);
    written[name] = readFile(dir / name);
    procdb::zkProcessors back;
    back.SetDataBaseFile(dir / name);
    EXPECT_EQ(back.Item(procdb::testing::kThresholdId)->Param,
              catalogue->Item(procdb::testing::kThresholdId)->Param)
        << name;
  }

  // The answers a describer process hands back about a library.
  procdb::LibraryAnswers answers;
  answers.Path = "/Programme/Binar.so";
  answers.IsProcessorLibrary = true;
  answers.Library = procdb::LibraryRecordHost{4, "Binar", -1234567, {}};
  const std::string frame = procdb::FrameAnswers(answers);
  written["answers"] = frame;
  EXPECT_EQ(procdb::ParseAnswers(frame.substr(frame.find('\n') + 1)), answers);

  // The workspace text file.
  board::Board b;
  b.ProcessorDatabase = procdb::testing::smallTestingCatalogue();
  b.FileVersion = board::ZKP_ASCII_10;
  EXPECT_TRUE(board::brdProz::AddBox(b, procdb::testing::kThresholdId));
  b.box(1).Param[1] = 99.25;
  EXPECT_TRUE(board::brdSave::SaveWorkspace(b, dir / "arbeit.zkp"));
  written["arbeit.zkp"] = readFile(dir / "arbeit.zkp");
  board::Board bBack;
  bBack.ProcessorDatabase = b.ProcessorDatabase;
  EXPECT_EQ(board::brdSave::LoadWorkspace(bBack, dir / "arbeit.zkp"), board::brdSave::LoadOutcome::Loaded);
  if (bBack.BoxCount() == 1)
    EXPECT_EQ(bBack.box(1).Param.at(1), procdb::Variant(99.25));
  else
    ADD_FAILURE() << "the workspace did not read back";
  return written;
}

void expectSameBytes(const Written& expected, const Written& actual, const char* when) {
  ASSERT_EQ(actual.size(), expected.size());
  for (const auto& [name, bytes] : expected) EXPECT_EQ(actual.at(name), bytes) << name << " " << when;
}

TEST(LocaleTest, FilesProtocolsAndScriptsAreTheSameUnderAGermanLocaleBeforeAndAfterADialog) {
  const Written reference = writeAndReadBack();
  EXPECT_NE(reference.at("protocol").find("Erkennungsrate: 66.667 %"), std::string::npos)
      << reference.at("protocol");
  EXPECT_NE(reference.at("strom.nif").find("0.5\r\n-2.25\r\n"), std::string::npos) << reference.at("strom.nif");

  GermanLocale german;
  NORVALIS_REQUIRE_GERMAN_LOCALE(german);
  char probe[16];
  std::snprintf(probe, sizeof probe, "%.1f", 2.5);
  ASSERT_STREQ(probe, "2,5") << "the German locale is not in effect";
  expectSameBytes(reference, writeAndReadBack(), "under the German locale");

  // A dialog: the application object is made now, under LC_ALL=de_DE.UTF-8 from the environment.
  std::setlocale(LC_ALL, "C");
  plat::qt::testing::whenOpen([](QDialog* d) { d->reject(); });
  fundor().dialog("DlgStdFormat", {par(0.0), par(0.0)});
  EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
  expectSameBytes(reference, writeAndReadBack(), "after a dialog");
}

}  // namespace
