// The workbench's start as a user meets it: from the start-up's first step until the main window
// is shown, and until the example workspace is open in it, on every library of the program folder
// (the build makes every processor library first). "first start" has no database file yet, so
// every library is described and the database written while the splash shows the progress;
// "later start" reads the database file that the first one wrote; "first start, 116 libraries"
// has copies of the processor libraries beside them; "first start, a library hangs" is the
// first start with a library beside them that never answers, described within the
// program's own limit. Libraries are described in child processes through the describer beside
// the program, as the program describes them. The splash is shown; its hold runs on a timer after
// the start-up and is not part of it. A start should show its main window
// within one second. Run it under a display server (xvfb-run with QT_QPA_PLATFORM=xcb) to count
// the painting too; else it runs offscreen.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "kernel_client/korvund_port.h"
#include "mainwin/main_window.h"
#include "mainwin/startup.h"
#include "platform/c_numbers.h"
#include "platform/settings.h"
#include "procdb/korvund_port.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

QApplication& application() {
  static int argc = 1;
  static char name[] = "mainwin_bench";
  static char* argv[] = {name, nullptr};
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  // Made once and never destroyed: a static application object would go in the exit handlers,
  // after Qt's own statics it still uses (the program crashed on its way out).
  static QApplication& app = *new QApplication(argc, argv);
  plat::resetNumericLocale();
  return app;
}

// A folder of the benchmark's own, removed at the end.
struct Folder {
  Folder() {
    std::string pattern = (fs::temp_directory_path() / "norvalis-bench-XXXXXX").string();
    path = ::mkdtemp(pattern.data());
  }
  ~Folder() {
    std::error_code ignored;
    fs::remove_all(path, ignored);
  }
  fs::path path;
};

// One start of the workbench in `program` (where the database file lives); the milliseconds to
// the main window shown and to the end of the start-up.
struct Timing {
  double shown = 0, done = 0;
};

Timing startOnce(const fs::path& program) {
  procdb::KorvundPort databasePort;
  engine::KorvundPort enginePort;
  mainwin::Environment env;
  env.ProgramFolder = program.string();
  env.Arguments = {(fs::path(MAINWIN_BENCH_EXAMPLES) / "Projects" / "Beispiel.zkp").string()};
  env.LocaleName = "de_DE";
  env.DatabasePort = &databasePort;
  env.Describer = (fs::path(MAINWIN_BENCH_PROGRAM_FOLDER) / "norvalis_describer").string();
  env.EnginePort = &enginePort;
  const Clock::time_point start = Clock::now();
  Timing t;
  const auto ms = [&start] { return std::chrono::duration<double, std::milli>(Clock::now() - start).count(); };
  env.OnStep = [&](const std::string& step) {
    if (step == "shown") t.shown = ms();
  };
  mainwin::Workbench workbench;
  if (!workbench.Start(env)) std::abort();
  QApplication::processEvents();
  t.done = ms();
  workbench.Main()->CloseByProgram();
  return t;
}

// The processor libraries of the program folder, copied under other names where a folder is to
// hold more libraries than the program folder has.
const char* const kProcessorLibraries[] = {"Classifier", "Feldrun", "Fundor",  "Kantrel", "Kerbel",
                                           "Klusterin",  "Optavel", "Pixmora", "Projizierer", "Rankolt",
                                           "Tarnel",     "Vidrel",  "Zodir",   "adaption", "fft"};

// `libraries`: the libraries of the processor folder, the program folder's own (0) or, for more,
// the program folder's with copies of its processor libraries beside them; `hanging`: with a
// library beside them that never answers.
void Start(benchmark::State& state, bool first, bool hanging = false, int libraries = 0) {
  application();
  Folder config, program, processors;
  ::setenv("NORVALIS_CONFIG_HOME", config.path.c_str(), 1);
  const bool ownFolder = hanging || libraries > 0;
  if (ownFolder) {
    int count = 0;
    for (const auto& entry : fs::directory_iterator(MAINWIN_BENCH_PROGRAM_FOLDER))
      if (entry.path().extension() == ".so") {
        fs::create_symlink(entry.path(), processors.path / entry.path().filename());
        ++count;
      }
    for (int copy = 2; count < libraries; ++copy)
      for (const char* name : kProcessorLibraries) {
        if (count == libraries) break;
        fs::copy_file(fs::path(MAINWIN_BENCH_PROGRAM_FOLDER) / (std::string(name) + ".so"),
                      processors.path / (std::string(name) + "_" + std::to_string(copy) + ".so"));
        ++count;
      }
    state.counters["libraries"] = benchmark::Counter(count + (hanging ? 1 : 0));
  }
  if (hanging) fs::copy_file(MAINWIN_BENCH_HANGING_LIB, processors.path / "Haengt.so");
  plat::SaveSetting("Norvalis2", "Settings", "ProcPath", ownFolder ? processors.path.string() : MAINWIN_BENCH_PROGRAM_FOLDER);
  plat::SaveSetting("Norvalis2", "Settings", "DataPath", "1");
  plat::SaveSetting("Norvalis2", "Settings", "DataPathCustom", MAINWIN_BENCH_EXAMPLES);
  if (!first) startOnce(program.path);  // writes the database file
  double shown = 0, done = 0;
  for (auto _ : state) {
    if (first) {
      state.PauseTiming();
      fs::remove(program.path / "ProcMain.npi");
      fs::remove(program.path / "ProcMain.npd");
      fs::remove(program.path / "ProcMain.npf");
      state.ResumeTiming();
    }
    const Timing t = startOnce(program.path);
    state.SetIterationTime(t.shown / 1000.0);
    shown += t.shown;
    done += t.done;
  }
  state.counters["shown_ms"] = benchmark::Counter(shown / static_cast<double>(state.iterations()));
  state.counters["opened_ms"] = benchmark::Counter(done / static_cast<double>(state.iterations()));
  ::unsetenv("NORVALIS_CONFIG_HOME");
}

void FirstStart(benchmark::State& state) { Start(state, true); }
void LaterStart(benchmark::State& state) { Start(state, false); }
void FirstStartALibraryHangs(benchmark::State& state) { Start(state, true, true); }
void LaterStartALibraryHangs(benchmark::State& state) { Start(state, false, true); }
void FirstStart116Libraries(benchmark::State& state) { Start(state, true, false, 116); }

BENCHMARK(FirstStart)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(LaterStart)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(FirstStartALibraryHangs)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(LaterStartALibraryHangs)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(FirstStart116Libraries)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
