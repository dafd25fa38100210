// A board compiled while its continuous run goes on (an edit let through between two passes):
// the run keeps calling the commands it started with, each with the parameters and pins made for
// it, and the next start runs the board as it was compiled last.
#include "engine/compile.h"
#include "engine/run.h"
#include "platform/messages.h"
#include "test_support.h"

namespace engine::test {
namespace {

using Lines = std::vector<std::string>;

class CompileDuringRun : public BoardFixture {
 protected:
  CompileDuringRun() {
    engine.SetAppPath(program.path());
    engine.SetProjectPath(program.path());
    engine.SetProcPath("/procs");
  }

  // The exports the compiled list calls, in its order.
  Lines exportsOfTheList() const {
    Lines out;
    for (const auto& c : *compiler.Commands())
      if (c->Command == kCallProcessor) out.push_back(c->ProcessorInfo->Funktion()->FKTname);
    return out;
  }

  SettingsScope settings;
  TempDir program;
  FakeKernelPort port;
  RecordingListener listener;
  zkNKernel engine{port, &listener};
  brdScriptCode compiler;
};

TEST_F(CompileDuringRun, TheRunKeepsItsOwnCommandsAndTheNextStartRunsTheNewBoard) {
  const struct Case {
    const char* name;
    std::function<void()> edit;
    bool newThreshold;  // the next start calls the threshold with other parameters
  } cases[] = {
      // A longer list: its new positions lie past the run's inputs.
      {"a box added", [this] {
         const int32_t added = place(kNegateId);
         connect(1, 1, added, 1);
       }, false},
      // A shorter list, the threshold's place taken by the negation.
      {"a box deleted", [this] { board::brdProz::DeleteBox(board, 2); }, false},
      // The same length with other values: the threshold's inputs stay those of its start.
      {"a parameter changed", [this] { board.box(2).Param[1] = procdb::Variant(7.0); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    board = board::Board();
    board.ProcessorDatabase = catalogue;
    const int32_t source = place(kSourceId);
    const int32_t threshold = place(kThresholdId);
    const int32_t negate = place(kNegateId);
    connect(source, 1, threshold, 1);
    connect(source, 1, negate, 1);
    ASSERT_TRUE(compiler.Compile(board)) << compiler.ScriptError;
    const Lines before = exportsOfTheList();
    port.calls.clear();
    port.params.clear();
    engine.SetScript(compiler.Script());
    engine.SetfLoop(true);

    // The edit comes in the pumping at the start of pass 3, the stop at the start of pass 5.
    listener.passes = 0;
    bool edited = false;
    std::vector<std::string> thresholdParams;
    const plat::PumpHook previous = plat::setPumpHook([&](unsigned option) {
      if (option != plat::PM_REMOVE) return false;
      if (listener.passes == 2 && !edited) {
        edited = true;
        thresholdParams = port.params["_Threshold"];
        c.edit();
        EXPECT_TRUE(compiler.Compile(board)) << compiler.ScriptError;
      }
      if (listener.passes == 4) engine.StopKernel();
      return false;
    });
    const bool finished = engine.Start(true);
    plat::setPumpHook(previous);

    ASSERT_TRUE(finished);
    ASSERT_TRUE(edited);
    Lines fourPasses;
    for (int pass = 0; pass < 4; ++pass) fourPasses.insert(fourPasses.end(), before.begin(), before.end());
    EXPECT_EQ(port.calls, fourPasses);
    EXPECT_EQ(port.params["_Threshold"], thresholdParams);

    port.calls.clear();
    engine.SetfLoop(false);
    engine.SetScript(compiler.Script());
    ASSERT_TRUE(engine.Start(true));
    EXPECT_EQ(port.calls, exportsOfTheList());
    if (c.newThreshold) {
      EXPECT_NE(port.params["_Threshold"], thresholdParams);
    }
  }
}

}  // namespace
}  // namespace engine::test
