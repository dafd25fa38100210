// Scripts the board control writes, loaded and run by the automation kernel: the script file is
// the only link between the two.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "Brettwerk/zkBoard.h"
#include "procdb/catalogue.h"
#include "procdb/korvund_port.h"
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

}  // namespace
}  // namespace zentrov
