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

// A program folder with the sample set the boxes of "Stichprobe (Input)" read, and the catalogue of
// the processor libraries named.
struct BoardWorld {
  norvalis::testing::TempDir app;
  procdb::KorvundPort port;
  std::shared_ptr<procdb::zkProcessors> catalogue = std::make_shared<procdb::zkProcessors>();

  explicit BoardWorld(std::initializer_list<const char*> libraries) {
    norvalis::testing::writeFile(app / "Data/Set.zks", "[Common]\r\nItems = 1\r\nROIs = 1\r\n[Items]\r\n1 = Bild.bmp\r\n");
    catalogue->SetKernelPort(&port);
    for (const char* library : libraries) catalogue->AddFromDLL(std::string(std::getenv("NORVALIS_BIN_DIR")) + "/" + library);
  }
  void attach(brettwerk::zkBoard& control) const {
    control.setProcessorDatabase(catalogue);
    control.setAppPath(QString::fromStdString(app.path()));
  }

  // Loads and runs the script once in a kernel working in the program folder, with the protocol
  // view given; the load's Initialized and the run's KernelFinished events.
  testing::EventLog run(const std::string& script, TestView& protocol) const {
    const std::filesystem::path cwd = std::filesystem::current_path();
    Kernel kernel;
    testing::EventLog events;
    events.connect(kernel);
    ViewArray views{nullptr, &protocol};
    kernel.PopUpOutputWindow(false);
    std::string folder = app.path();
    kernel.SetDir(folder);
    kernel.ProcPath(std::getenv("NORVALIS_BIN_DIR"));
    kernel.SetoView(views);
    kernel.Script(script);
    bool load = false;
    EXPECT_TRUE(kernel.Start(load));
    Kernel::g_sDir().clear();
    std::filesystem::current_path(cwd);
    return events;
  }
};

// A board of one box reads no stream: the control writes [Memory] 0 = -1, and the kernel loads
// and runs the script. The box reads the sample set it names (its region -1 is warned about). Two
// boxes of that processor give its section twice, once for each work item, as the control writes
// it: the kernel loads and runs that script too.
TEST(BoardScriptTest, BoardsWrittenByTheControlLoadAndRun) {
  for (int boxes : {1, 2}) {
    SCOPED_TRACE(boxes);
    TestView protocol{"txtProtocol"};  // makes the application object first
    const BoardWorld world({"Fundor.so"});
    brettwerk::zkBoard control;
    world.attach(control);
    for (int b = 1; b <= boxes; ++b) {
      control.Proz_Add(QString::fromStdString(kSampleSetInput));
      ASSERT_EQ(control.State().BoxCount(), b);
      control.State().box(b).Param[1] = procdb::Variant(std::string("Rfile://\\Data\\Set.zks"));
    }
    QString script = QString::fromStdString(world.app / "Board.zkr");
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

    const testing::EventLog events = world.run(script.toStdString(), protocol);
    EXPECT_EQ(events.initialized, (std::vector<std::pair<int32_t, std::string>>{{0, ""}}));
    EXPECT_EQ(events.finished, (std::vector<std::vector<int32_t>>{{0, 0, 0}}));
    const std::string shown = plain(protocol.protocol());
    EXPECT_NE(shown.find("Es wurde kein ROI ausgewählt. Der ROI wird auf Bildgröße gesetzt."), std::string::npos)
        << shown;
    EXPECT_TRUE(shown.ends_with("\n0 Fehler, " + std::to_string(boxes) + " Warnung(en)")) << shown;
  }
}

// A board saved with a loop that no input processor reaches (two negations feeding each other
// beside a sample-set input) ran before the check counted such a loop as one, and stopped
// running then. The control writes it without the loop's boxes, names them in its error text, and
// the run of the script says the same in its protocol, counted as a warning.
TEST(BoardScriptTest, ABoardWithALoopNoInputReachesRunsWithoutItsBoxesAndSaysSo) {
  TestView protocol{"txtProtocol"};
  const BoardWorld world({"Fundor.so", "Pixmora.so"});
  brettwerk::zkBoard control;
  world.attach(control);
  control.LoadFile(QString::fromStdString(norvalis::testing::oldFilesFolder("boards") + "/loop.zkp"));
  std::map<std::string, std::string> names;
  for (int32_t k = 1; k <= control.State().BoxCount(); ++k)
    names["Box" + std::to_string(k)] = board::brdProz::GetProcName(control.State(), k);
  for (const auto& [file, rows] : norvalis::testing::oldFileValues("boards")) norvalis::testing::expectOldValues(file, rows, names);
  ASSERT_EQ(control.State().BoxCount(), 3);

  QString script = QString::fromStdString(world.app / "Schleife.zkr");
  QString flag;
  ASSERT_TRUE(control.CreateScript(script, flag)) << control.ErrorScript().toStdString();
  const std::string warning =
      "Die Prozessoren \"Negate,1\", \"Negate,2\" erreicht kein Inputprozessor: Sie stehen nicht im Script und "
      "werden nicht ausgeführt.";
  EXPECT_TRUE(control.ErrorScript().toStdString().ends_with("\r\nWarnung: " + warning + "\r\n"))
      << control.ErrorScript().toStdString();

  const testing::EventLog events = world.run(script.toStdString(), protocol);
  EXPECT_EQ(events.initialized, (std::vector<std::pair<int32_t, std::string>>{{0, ""}}));
  const std::string shown = plain(protocol.protocol());
  EXPECT_NE(shown.find("Warnung:\n" + warning + "\nScript: " + script.toStdString() + "\n"), std::string::npos)
      << shown;
  EXPECT_TRUE(shown.ends_with("\n0 Fehler, 2 Warnung(en)")) << shown;  // the loop's and the sample set's
}

}  // namespace
}  // namespace zentrov
