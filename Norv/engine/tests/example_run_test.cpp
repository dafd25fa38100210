// The example workspace run through the real kernel and processor libraries while the program
// folder cannot be written, as for a program installed for every user.
#include <sys/stat.h>
#include <unistd.h>

#include "board/zkp_file.h"
#include "engine/compile.h"
#include "kernel_client/korvund_port.h"
#include "procdb/korvund_port.h"
#include "test_support.h"

namespace engine::test {
namespace {

// An environment variable set for one test.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    ::setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv() {
    if (old_)
      ::setenv(name_, old_->c_str(), 1);
    else
      ::unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// A folder that nobody may write into while the object lives. Root writes into any folder, so
// for root a folder in the pass log's place stops the write as the permissions stop everyone
// else.
class ReadOnlyFolder {
 public:
  explicit ReadOnlyFolder(const std::string& path) : path_(path) {
    if (::geteuid() == 0) std::filesystem::create_directory(path + "/_Mem.txt");
    ::chmod(path.c_str(), 0555);
  }
  ~ReadOnlyFolder() { ::chmod(path_.c_str(), 0755); }

 private:
  std::string path_;
};

bool contains(const std::vector<std::string>& lines, const std::string& part) {
  for (const std::string& line : lines)
    if (line.find(part) != std::string::npos) return true;
  return false;
}

TEST(ExampleRun, AProgramFolderThatCannotBeWrittenFailsNoRun) {
  SettingsScope settings;
  TempDir data, program, state;
  std::filesystem::copy(ENGINE_EXAMPLES, data.path(), std::filesystem::copy_options::recursive);
  ScopedEnv stateHome("XDG_STATE_HOME", state.path());

  procdb::KorvundPort databasePort;
  const auto catalogue = std::make_shared<procdb::zkProcessors>();
  catalogue->SetKernelPort(&databasePort);
  for (const char* library : {"Fundor", "Pixmora", "Vidrel", "Projizierer"})
    catalogue->AddFromDLL(std::string(ENGINE_PROGRAM_FOLDER) + "/" + library + ".so");
  board::Board board;
  board.ProcessorDatabase = catalogue;
  board.ProjPath = data.path();
  ASSERT_EQ(board::brdSave::LoadWorkspace(board, data / "Projects/Beispiel.zkp"),
            board::brdSave::LoadOutcome::Loaded);
  brdScriptCode compiler;
  ASSERT_TRUE(compiler.Compile(board)) << compiler.ScriptError;

  KorvundPort port;
  RecordingListener listener;
  zkNKernel engine(port, &listener);
  engine.SetAppPath(program.path());
  engine.SetProcPath(std::string(ENGINE_PROGRAM_FOLDER) + "/");
  engine.SetProjectPath(data.path());
  const ReadOnlyFolder readOnly(program.path());

  engine.SetScript(compiler.Script());
  EXPECT_TRUE(engine.Start(true));
  EXPECT_TRUE(contains(listener.events, "keine Fehler")) << ::testing::PrintToString(listener.events);
  EXPECT_FALSE(contains(listener.events, "Unerwarteter"));
  EXPECT_TRUE(std::filesystem::is_regular_file(state / "Norvalis2/_Mem.txt"))
      << "the pass log goes to the user's state folder";

  // With no state folder either (its place is taken by a file) the run goes on without a log.
  ScopedEnv noState("XDG_STATE_HOME", data / "Projects/Beispiel.zkp");
  listener.events.clear();
  engine.SetScript(compiler.Script());
  EXPECT_TRUE(engine.Start(true));
  EXPECT_TRUE(contains(listener.events, "keine Fehler")) << ::testing::PrintToString(listener.events);
}

}  // namespace
}  // namespace engine::test
