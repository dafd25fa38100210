// Scripts the board control writes, loaded and run by the automation kernel: the script file is
// the only link between the two.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "Brettwerk/zkBoard.h"
#include "procdb/catalogue.h"
#include "procdb/korvund_port.h"
#include "board/boxes.h"
#include "norvalis/testing/old_files.h"
#include "zentrov_testing.h"

namespace zentrov {
namespace {

using testing::plain;
using testing::TestView;

using testing::kSampleSetInput;

// A board of one box reads no stream: the control writes [Memory] 0 = -1, and the kernel loads
// and runs the script. The box reads the sample set it names (its region -1 is warned about). Two
// boxes of that processor give its section twice, once for each work item, as the control writes
// it: the kernel loads and runs that script too.
TEST(BoardScriptTest, BoardsWrittenByTheControlLoadAndRun) {
  const std::string bin = std::getenv("NORVALIS_BIN_DIR");
  const std::filesystem::path cwd = std::filesystem::current_path();
  for (int boxes : {1, 2}) {
    SCOPED_TRACE(boxes);
    norvalis::testing::TempDir app;
    norvalis::testing::writeFile(app / "Data/Set.zks",
                                 "[Common]\r\nItems = 1\r\nROIs = 1\r\n[Items]\r\n1 = Bild.bmp\r\n");
    TestView protocol{"txtProtocol"};  // makes the application object first

    procdb::KorvundPort port;
    auto catalogue = std::make_shared<procdb::zkProcessors>();
    catalogue->SetKernelPort(&port);
    catalogue->AddFromDLL(bin + "/Fundor.so");
    brettwerk::zkBoard control;
    control.setProcessorDatabase(catalogue);
    control.setAppPath(QString::fromStdString(app.path()));
    for (int b = 1; b <= boxes; ++b) {
      control.Proz_Add(QString::fromStdString(kSampleSetInput));
      ASSERT_EQ(control.State().BoxCount(), b);
      control.State().box(b).Param[1] = procdb::Variant(std::string("Rfile://\\Data\\Set.zks"));
    }
    QString script = QString::fromStdString(app / "Board.zkr");
    QString flag;
    ASSERT_TRUE(control.CreateScript(script, flag)) << control.ErrorScript().toStdString();
    const std::string text = norvalis::testing::readFile(script.toStdString());
    if (boxes == 1) {
      ASSERT_NE(text.find("\r\n[Memory]\r\n0 = -1\r\n["), std::string::npos) << text;
    }
    const std::string section = "\r\n[" + control.State().box(1).FunID + "]\r\n";
    size_t given = 0;
    for (size_t at = text.find(section); at != std::string::npos; at = text.find(section, at + 1)) ++given;
    EXPECT_EQ(given, static_cast<size_t>(boxes)) << text;

    Kernel kernel;
    testing::EventLog events;
    events.connect(kernel);
    ViewArray views{nullptr, &protocol};
    kernel.PopUpOutputWindow(false);
    std::string folder = app.path();
    kernel.SetDir(folder);
    kernel.ProcPath(bin);
    kernel.SetoView(views);
    kernel.Script(script.toStdString());
    EXPECT_EQ(events.initialized, (std::vector<std::pair<int32_t, std::string>>{{0, ""}}));
    bool load = false;
    EXPECT_TRUE(kernel.Start(load));
    EXPECT_EQ(events.finished, (std::vector<std::vector<int32_t>>{{0, 0, 0}}));
    const std::string shown = plain(protocol.protocol());
    EXPECT_NE(shown.find("Es wurde kein ROI ausgewählt. Der ROI wird auf Bildgröße gesetzt."), std::string::npos)
        << shown;
    EXPECT_TRUE(shown.ends_with("\n0 Fehler, " + std::to_string(boxes) + " Warnung(en)")) << shown;

    Kernel::g_sDir().clear();
    std::filesystem::current_path(cwd);
  }
}

// A board saved with a loop that no input processor reaches (two negations feeding each other
// beside a sample-set input) ran before the check counted such a loop as one, and stopped
// running then. The control writes it without the loop's boxes, names them in its error text, and
// the run of the script says the same in its protocol, counted as a warning.
TEST(BoardScriptTest, ABoardWithALoopNoInputReachesRunsWithoutItsBoxesAndSaysSo) {
  const std::string bin = std::getenv("NORVALIS_BIN_DIR");
  const std::filesystem::path cwd = std::filesystem::current_path();
  norvalis::testing::TempDir app;
  norvalis::testing::writeFile(app / "Data/Set.zks", "[Common]\r\nItems = 1\r\nROIs = 1\r\n[Items]\r\n1 = Bild.bmp\r\n");
  TestView protocol{"txtProtocol"};
  procdb::KorvundPort port;
  auto catalogue = std::make_shared<procdb::zkProcessors>();
  catalogue->SetKernelPort(&port);
  catalogue->AddFromDLL(bin + "/Fundor.so");
  catalogue->AddFromDLL(bin + "/Pixmora.so");
  brettwerk::zkBoard control;
  control.setProcessorDatabase(catalogue);
  control.setAppPath(QString::fromStdString(app.path()));
  const std::string board = norvalis::testing::oldFilesFolder("boards") + "/loop.zkp";
  control.LoadFile(QString::fromStdString(board));
  std::map<std::string, std::string> names;
  for (int32_t k = 1; k <= control.State().BoxCount(); ++k)
    names["Box" + std::to_string(k)] = board::brdProz::GetProcName(control.State(), k);
  for (const auto& [file, rows] : norvalis::testing::oldFileValues("boards")) norvalis::testing::expectOldValues(file, rows, names);
  ASSERT_EQ(control.State().BoxCount(), 3);

  QString script = QString::fromStdString(app / "Schleife.zkr");
  QString flag;
  ASSERT_TRUE(control.CreateScript(script, flag)) << control.ErrorScript().toStdString();
  const std::string warning =
      "Die Prozessoren \"Negate,1\", \"Negate,2\" erreicht kein Inputprozessor: Sie stehen nicht im Script und "
      "werden nicht ausgeführt.";
  EXPECT_TRUE(control.ErrorScript().toStdString().ends_with("\r\nWarnung: " + warning + "\r\n"))
      << control.ErrorScript().toStdString();

  Kernel kernel;
  testing::EventLog events;
  events.connect(kernel);
  ViewArray views{nullptr, &protocol};
  kernel.PopUpOutputWindow(false);
  std::string folder = app.path();
  kernel.SetDir(folder);
  kernel.ProcPath(bin);
  kernel.SetoView(views);
  kernel.Script(script.toStdString());
  EXPECT_EQ(events.initialized, (std::vector<std::pair<int32_t, std::string>>{{0, ""}}));
  bool load = false;
  EXPECT_TRUE(kernel.Start(load));
  const std::string shown = plain(protocol.protocol());
  EXPECT_NE(shown.find("Warnung:\n" + warning + "\nScript: " + script.toStdString() + "\n"), std::string::npos)
      << shown;
  EXPECT_TRUE(shown.ends_with("\n0 Fehler, 2 Warnung(en)")) << shown;  // the loop's and the sample set's
  Kernel::g_sDir().clear();
  std::filesystem::current_path(cwd);
}

}  // namespace
}  // namespace zentrov
