#include "engine/run.h"

#include <unistd.h>

#include <algorithm>
#include <regex>
#include <sys/stat.h>

#include <filesystem>
#include <functional>

#include "platform/settings.h"
#include "platform/testing/messagebox_recorder.h"
#include "procdb/texts.h"
#include "test_support.h"

namespace engine::test {
namespace {

using Lines = std::vector<std::string>;

// A fake clock that moves only when a test advances it.
class FakeClock {
 public:
  FakeClock() { previous_ = plat::setClockSource([this] { return now; }); }
  ~FakeClock() { plat::setClockSource(previous_); }
  uint32_t now = 1000;

 private:
  plat::ClockSource previous_;
};

class RunTest : public ::testing::Test {
 protected:
  RunTest() {
    engine.SetAppPath(program.path());
    engine.SetProjectPath(project.path());
    engine.SetProcPath("/procs");
    engine.SetSafetyFnOnOff(true);
  }

  // Prepares and runs the script once, initialising the kernel.
  bool run() {
    engine.SetScript(script);
    return engine.Start(true);
  }

  // The events after Initialized, KernelStarted and the first progress and protocol events.
  Lines passEvents() const {
    return Lines(listener.events.begin() + 4, listener.events.end());
  }

  SettingsScope settings;
  TempDir program;
  TempDir project;
  FakeKernelPort port;
  RecordingListener listener;
  zkNKernel engine{port, &listener};
  std::shared_ptr<knlScript> script = std::make_shared<knlScript>();
};

TEST_F(RunTest, OneCallAndOneDeleteRaiseTheEventsInOrder) {
  script->WorkspaceName = "Arbeit.zkp";
  addCall(*script, description("_Quelle"), "Quelle,1", {}, {{1, 0}});
  addDelete(*script, 1);
  port.behaviours["_Quelle"].protocol = "2 Bilder";

  EXPECT_TRUE(run());
  EXPECT_EQ(listener.events,
            (Lines{"Initialized 0 []", "KernelStarted", "RunProgress 0 [][]",
                   "SetProtocoll [Workspace \"Arbeit.zkp\"  gestartet\r\n\r\n] 0",
                   "RunProgress 50 [Quelle,1][]", "AddProtocoll [Quelle,1\r\n] 0",
                   "AddProtocoll [2 Bilder\r\n] 0", "RunProgress 100 [][]",
                   "AddProtocoll [\r\nkeine Fehler, 0 Warnung(en)] 0", "KernelFinished 0 0 0"}));
  EXPECT_EQ(port.log,
            (Lines{"loadFunction /procs/TestProcs.so _Quelle", "addClientWindow", "resetState",
                   "setSafety 1", "setAppPath " + program.path(), "setProjectPath " + project.path(),
                   "setLanguage 0", "deleteAll", "call _Quelle", "deleteStream 0", "deleteAll",
                   "freeState", "freeLibrary TestProcs.so"}));
  EXPECT_EQ(port.client, engine.MessageWindow());
  EXPECT_FALSE(engine.Running());
}

// The pass log is the program's own file: a start wrote it through a link at its name over the
// file it named, through a dangling one into another folder, and waited at a pipe there for a
// reader without end. What stands at the name is left as it is and named in the protocol, and the
// log goes into the user's state folder.
TEST_F(RunTest, APassLogNameHeldByALinkOrAPipeIsNamedAndLeftAsItIs) {
  namespace fs = std::filesystem;
  addCall(*script, description("_Quelle"), "Quelle,1", {}, {{1, 0}});
  const std::string log = program.file("_Mem.txt");
  const std::string letter = project.file("Brief.txt");
  norvalis::testing::writeFile(letter, "Liebe Grete");
  const struct {
    const char* what;
    std::function<void()> make;
    int32_t cause;
  } cases[] = {
      {"link", [&] { fs::create_symlink(letter, log); }, procdb::kTxtLinkInItsPlace},
      {"dangling link", [&] { fs::create_symlink(project.file("neu.txt"), log); }, procdb::kTxtLinkInItsPlace},
      {"fifo", [&] { ASSERT_EQ(::mkfifo(log.c_str(), 0644), 0); }, procdb::kTxtNoFileInItsPlace},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove(log);
    fs::remove(plat::stateFolder() + "/_Mem.txt");
    c.make();
    listener.events.clear();
    EXPECT_TRUE(run());
    const std::string said = "AddProtocoll [" + procdb::Text(procdb::kTxtCannotWriteBecause, {log, procdb::Text(c.cause)}) + "] 1";
    EXPECT_NE(std::find(listener.events.begin(), listener.events.end(), said), listener.events.end())
        << ::testing::PrintToString(listener.events);
    EXPECT_EQ(readFile(letter), "Liebe Grete");
    EXPECT_FALSE(fs::exists(project.file("neu.txt")));
    EXPECT_TRUE(fs::is_symlink(log) || fs::is_fifo(log));
    EXPECT_TRUE(fs::is_regular_file(plat::stateFolder() + "/_Mem.txt"));
  }
  fs::remove(log);
}

TEST_F(RunTest, ProcessorFailureEndsTheRunWithItsText) {
  struct Case {
    const char* name;
    FakeKernelPort::Behaviour behaviour;
    std::string refuseWindow;
    std::string line;
  } cases[] = {
      {"processor text", FakeKernelPort::failing("Prozessor-Fehler: kaputt"), "",
       "Prozessor-Fehler: kaputt\r\nProzessor: Fehler,1; Prozessorbibliothek: Fehlerhaft.so"},
      {"no text", FakeKernelPort::failing(""), "",
       "Unerwarteter Prozessorfehler\r\nProzessor: Fehler,1; Prozessorbibliothek: Fehlerhaft.so"},
      {"window refused", {}, "Fenster fehlt",
       "Fenster fehlt\r\nProzessor: Fehler,1; Prozessorbibliothek: Fehlerhaft.so"},
  };
  addCall(*script, description("_Quelle"), "Quelle,1", {}, {{1, 0}});
  addDelete(*script, 1);
  addCall(*script, description("_Fehler", 8, "Fehlerhaft.so"), "Fehler,1", {{0, 4}});
  addCall(*script, description("_Danach"), "Danach,1");
  engine.SetfLoop(true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    port.behaviours["_Fehler"] = c.behaviour;
    listener.refuseWindow = c.refuseWindow;
    listener.events.clear();
    listener.passes = 0;
    port.log.clear();

    EXPECT_FALSE(run());
    const Lines tail(listener.events.end() - 3, listener.events.end());
    EXPECT_EQ(tail, (Lines{"AddProtocoll [" + c.line + "] 2", "KernelFinished 1 3 0", "RunProgress 100 [][]"}));
    EXPECT_EQ(listener.passes, 1) << "continuous mode ends at once";
    // Libraries released; no final stream deletion, no text release; the engine is idle.
    EXPECT_EQ(port.loads["TestProcs.so"], 0);
    EXPECT_EQ(port.loads["Fehlerhaft.so"], 0);
    EXPECT_EQ(std::count(port.log.begin(), port.log.end(), "deleteAll"), 1);
    EXPECT_EQ(std::count(port.log.begin(), port.log.end(), "freeState"), 0);
    EXPECT_EQ(std::count(port.log.begin(), port.log.end(), "call _Danach"), 0);
    EXPECT_FALSE(engine.Running());
  }

  // Start without a new script loads the libraries again.
  port.behaviours["_Fehler"] = {};
  listener.refuseWindow.clear();
  engine.SetfLoop(false);
  port.log.clear();
  EXPECT_TRUE(engine.Start(true));
  EXPECT_EQ(port.log.front(), "loadFunction /procs/TestProcs.so _Quelle");
  EXPECT_EQ(port.loads["Fehlerhaft.so"], 0);
}

TEST_F(RunTest, ContinuousModeStopsAfterThePassOfTheStopRequest) {
  FakeClock clock;
  addCall(*script, description("_Zaehler"), "Zaehler,1", {}, {{1, 2}});
  addDelete(*script, 1);
  int stopAt = 7;
  port.behaviours["_Zaehler"].during = [&] {
    clock.now += 3;
    if (listener.passes == stopAt) engine.StopKernel();
  };
  engine.SetfLoop(true);

  EXPECT_TRUE(run());
  EXPECT_EQ(listener.passes, 7);
  EXPECT_EQ(listener.events.end()[-2], "AddProtocoll [\r\nAusführung durch Benutzer abgebrochen, 0 Warnung(en)] 0");
  EXPECT_EQ(std::count(port.log.begin(), port.log.end(), "sendMessage 1026"), 1);
  EXPECT_EQ(readFile(program.file("_Mem.txt")), "");

  stopAt = 12;
  listener.passes = 0;
  EXPECT_TRUE(engine.Start(true));
  EXPECT_EQ(readFile(program.file("_Mem.txt")), "10:3\r\n");
}

TEST_F(RunTest, WarningsAdvProtAndTimeLines) {
  FakeClock clock;
  settings.Set("AdvProt", "True");
  settings.Set("Time", "True");
  addCall(*script, description("_Warner", -1, "Warn.so"), "Warner,1");
  FakeKernelPort::Behaviour& warner = port.behaviours["_Warner"];
  warner.protocol = "Text";
  warner.warnings = {"erste", "zweite"};
  warner.during = [&] { clock.now += 250; };

  EXPECT_TRUE(run());
  Lines events = passEvents();
  ASSERT_EQ(events.size(), 10U);
  const std::string last = events[8];
  events.erase(events.begin() + 8);
  EXPECT_EQ(events, (Lines{"RunProgress 100 [Warner,1][]", "AddProtocoll [Warner,1 gestartet\r\n] 0",
                           "AddProtocoll [Text\r\n] 0",
                           "AddProtocoll [Warnung:\r\nerste\r\nzweite\r\nProzessor: Warner,1 ; "
                           "Prozessorbibliothek: Warn.so\r\n] 1",
                           "AddProtocoll [Warner,1 erfolgreich] 0", "AddProtocoll [, 250 ms\r\n] 0",
                           "RunProgress 100 [][]", "AddProtocoll [\r\nkeine Fehler, 2 Warnung(en)] 2",
                           "KernelFinished 0 0 0"}));
  EXPECT_TRUE(std::regex_match(last, std::regex("AddProtocoll \\[\r\n\r\n\\d\\d:\\d\\d:\\d\\d, 0,25 s\\] 0")))
      << last;

  settings.Set("Time", "False");
  listener.events.clear();
  EXPECT_TRUE(engine.Start(true));
  EXPECT_EQ(passEvents()[5], "AddProtocoll [\r\n] 0");
}

TEST_F(RunTest, TheTimeLineOfARunWithoutInitialisationCountsThatRunOnly) {
  FakeClock clock;
  settings.Set("Time", "True");
  addCall(*script, description("_Langsam"), "Langsam,1");
  port.behaviours["_Langsam"].during = [&] { clock.now += 250; };
  ASSERT_TRUE(run());

  // A minute later the prepared script runs on the kernel state of that initialisation.
  clock.now += 60000;
  listener.events.clear();
  ASSERT_TRUE(engine.Start(false));
  ASSERT_GE(listener.events.size(), 2U);
  const std::string last = listener.events.end()[-2];
  EXPECT_TRUE(std::regex_match(last, std::regex("AddProtocoll \\[\r\n\r\n\\d\\d:\\d\\d:\\d\\d, 0,25 s\\] 0")))
      << last;
}

TEST_F(RunTest, OutputWindows) {
  addCall(*script, description("_Streu", 7), "Streu,1");
  addCall(*script, description("_Text", 8), "Text,1");
  const auto picture = addCall(*script, description("_Bild", 4), "Bild,1");
  for (const char* name : {"Eins", "Zwei", "Drei"}) picture->Parameter.Add(name, 4, procdb::Variant(1.0));
  picture->Parameter.Add("Datei", 5, procdb::Variant("wfile://\\ausgabe.bmp"));

  // The picture file named by the fourth parameter does not exist: no window, no error.
  EXPECT_TRUE(run());
  EXPECT_EQ(listener.events[4], "RunProgress 33 [Streu,1][]");
  EXPECT_EQ(listener.events[5], "ShowOutputWindow 7 Streu,1 [] []");
  EXPECT_EQ(listener.events[7], "ShowOutputWindow 8 Text,1 [] []");
  EXPECT_EQ(listener.events[9], "RunProgress 100 [][]");

  // Written below the workspace folder the processor found it there: the window shows it, and
  // the file is deleted afterwards.
  const std::string file = project.write("ausgabe.bmp");
  listener.events.clear();
  EXPECT_TRUE(run());
  EXPECT_EQ(listener.events[9], "ShowOutputWindow 4 Bild,1 [" + file + "] []");
  EXPECT_FALSE(std::filesystem::exists(file));

  // A picture reported during the call: shown, or a warning when the window refuses.
  const std::string reported = program.write("gemeldet.bmp");
  port.behaviours["_Bild"].during = [&] {
    std::string error;
    EXPECT_TRUE(engine.RaisePictureOutput(reported, error));
    listener.refuseWindow = "kein Platz";
    EXPECT_FALSE(engine.RaisePictureOutput(program.write("zwei.bmp"), error));
    EXPECT_EQ(error, "kein Platz");
  };
  engine.SetDeleteTempFile(false);
  listener.events.clear();
  EXPECT_TRUE(run());
  EXPECT_EQ(listener.events[9], "ShowOutputWindow 4 Bild,1 [" + reported + "] []");
  EXPECT_TRUE(std::filesystem::exists(reported));
  EXPECT_EQ(port.warnings, 1);
}

TEST_F(RunTest, PictureOutputThatFailsBecomesAWarningNotASilentLoss) {
  class Throwing : public RecordingListener {
    void ShowOutputWindow(int32_t, knlCommand&, const std::string&, std::string&) override {
      throw std::runtime_error("Fenster kaputt");
    }
  } throwing;
  engine.SetListener(&throwing);
  addCall(*script, description("_Bild", 4), "Bild,1");
  port.behaviours["_Bild"].during = [&] {
    std::string error;
    EXPECT_FALSE(engine.RaisePictureOutput(program.write("b.bmp"), error));
    EXPECT_EQ(error, "Fenster kaputt");
  };
  EXPECT_TRUE(run());
  EXPECT_EQ(port.warnings, 1);
}

// The file a picture output writes for its window: the one the box names where this program may
// write it, else a file of the user's own, said once in the protocol. Another program is played by
// a second engine on the same folder; a folder in the file's place stops the superuser too.
TEST_F(RunTest, APictureFileThatCannotBeWrittenOrIsInUseGoesToAFileOfTheUsersOwn) {
  TempDir runtime, state;
  norvalis::testing::ScopedEnv runtimeEnv("XDG_RUNTIME_DIR", runtime.path());
  norvalis::testing::ScopedEnv stateEnv("XDG_STATE_HOME", state.path());
  const auto picture = addCall(*script, description("_Bild", 4), "Bild,1");
  for (const char* name : {"PicNr", "SelPlane", "Plane"}) picture->Parameter.Add(name, 2, procdb::Variant(0));
  picture->Parameter.Add("TmpFile", 5, procdb::Variant("wfile://\\~9811151.tmp"));
  const std::string named = "wfile://" + project.path() + "\\~9811151.tmp";
  const std::string own = "/norvalis-" + std::to_string(::getpid()) + "-~9811151.tmp";
  const auto file = [](FakeKernelPort& p) { return p.params["_Bild"].back().substr(2); };
  const auto notes = [](const RecordingListener& l) {
    Lines found;
    for (const std::string& e : l.events)
      if (e.starts_with("AddProtocoll [Das Bild der Ausgabe")) found.push_back(e);
    return found;
  };

  ASSERT_TRUE(run());
  EXPECT_EQ(file(port), named);
  EXPECT_TRUE(notes(listener).empty());

  // A second program with the same data folder, while this one holds its script.
  FakeKernelPort otherPort;
  RecordingListener otherListener;
  zkNKernel other{otherPort, &otherListener};
  other.SetAppPath(program.path());
  other.SetProjectPath(project.path());
  other.SetProcPath("/procs");
  for (int pass = 0; pass < 2; ++pass) {
    other.SetScript(script);
    ASSERT_TRUE(other.Start(true));
    EXPECT_EQ(file(otherPort), "wfile://" + runtime.path() + own);
  }
  const std::string inUse = "AddProtocoll [Das Bild der Ausgabe wird in \"" + runtime.path() + own +
                            "\" geschrieben: Ein anderes laufendes Programm schreibt seine Bilder schon nach \"" +
                            project.path() + "/~9811151.tmp\".] 1";
  EXPECT_EQ(notes(otherListener), Lines{inUse}) << "said once";
  EXPECT_EQ(otherListener.events[3].rfind("SetProtocoll", 0), 0U);
  EXPECT_EQ(otherListener.events[4], inUse) << "right after the header";

  // This program gives the folder up with its script: the other one takes the file the box names.
  engine.SetScript(nullptr);
  other.SetScript(script);
  ASSERT_TRUE(other.Start(true));
  EXPECT_EQ(file(otherPort), named);

  // A file that cannot be written; without a runtime folder the user's state folder serves.
  other.SetScript(nullptr);
  std::filesystem::create_directory(project.file("~9811151.tmp"));
  norvalis::testing::ScopedEnv noRuntime("XDG_RUNTIME_DIR", std::nullopt);
  listener.events.clear();
  ASSERT_TRUE(run());
  EXPECT_EQ(file(port), "wfile://" + state.path() + "/Norvalis2" + own);
  EXPECT_EQ(notes(listener), Lines{"AddProtocoll [Das Bild der Ausgabe wird in \"" + state.path() + "/Norvalis2" + own +
                                   "\" geschrieben: \"" + project.path() + "/~9811151.tmp\" kann nicht geschrieben werden.] 1"});
}

TEST_F(RunTest, CallInputsCarryPinTablesAndResolvedParameters) {
  project.write("bilder/a.bmp");
  std::filesystem::create_directories(program.file("daten"));
  const std::string p = project.path();
  const std::string a = program.path();
  struct Case {
    std::string value;
    std::string handed;
  } cases[] = {
      {"rfile://\\bilder\\a.bmp", "rfile://" + p + "\\bilder\\a.bmp"},
      {"RFILE://\\bilder\\fehlt.bmp", "rfile://\\bilder\\fehlt.bmp"},
      {"rfile://\\bilder\\fehlt.bmp", "rfile://\\bilder\\fehlt.bmp"},
      {"wfile://\\out\\b.bmp", "wfile://" + p + "\\out\\b.bmp"},
      {"Wpath://\\daten", "wpath://" + p + "\\daten"},
      {"rpath://\\daten", "rpath://" + a + "\\daten"},
      {"rfile://\\\\server\\a.bmp", "rfile://\\\\server\\a.bmp"},
      {"rfile://C:\\a.bmp", "rfile://C:\\a.bmp"},
      {"Bild rfile://\\a.bmp", "Bild rfile://\\a.bmp"},
      // A value's own prefix counts, not one inside its path.
      {"wfile://\\out\\rfile://b.bmp", "wfile://" + p + "\\out\\rfile://b.bmp"},
      {"Wpath://\\daten\\rfile://x", "wpath://" + p + "\\daten\\rfile://x"},
  };
  const auto call = addCall(*script, description("_Alles"), "Alles,1", {{3, 0}, {0, 4}}, {{5, 3}});
  call->Parameter.Add("Schwelle", 4, procdb::Variant(128.0));
  call->Parameter.Add("Modus", 1, procdb::Variant(int16_t{1}));
  Lines expected{"4:128.000000", "1:1"};
  for (const Case& c : cases) {
    call->Parameter.Add("", 5, procdb::Variant(c.value));
    expected.push_back("5:" + c.handed);
  }
  addCall(*script, description("_Leer"), "Leer,1");

  EXPECT_TRUE(run());
  EXPECT_EQ(port.pinTables["_Alles"], "2,1,2,0,-1,4,4,3");
  EXPECT_EQ(port.params["_Alles"], expected);
  EXPECT_EQ(port.pinTables["_Leer"], "0,0");
  EXPECT_EQ(port.params["_Leer"], Lines{"none"});
  EXPECT_EQ(call->Parameter.Item(3)->Value, procdb::Variant(cases[0].value));
}

TEST_F(RunTest, LibrariesAreLoadedPerCallAndReleasedOnce) {
  const auto shared = description("_Filter");
  addCall(*script, shared, "Filter,1");
  addCall(*script, shared, "Filter,2");
  const auto missing = description("_Weg", -1, "Fehlt.so");
  int earlier = 0;
  missing->Funktion()->hModule = &earlier;  // a handle left from elsewhere is not this run's load
  addCall(*script, missing, "Weg,1");
  port.missingLibraries = {"Fehlt.so"};

  engine.SetScript(script);
  EXPECT_EQ(port.loads["TestProcs.so"], 2);
  EXPECT_NE(shared->Funktion()->lpFktPtr, nullptr);
  EXPECT_NE(shared->Funktion()->hModule, nullptr);
  EXPECT_FALSE(engine.Start(true));
  EXPECT_EQ(listener.events[listener.events.size() - 3],
            "AddProtocoll [Fehler: Der Prozessor ist nicht in der Prozessorbibliothek vorhanden.\r\n"
            "Prozessor: Weg,1; Prozessorbibliothek: Fehlt.so] 2");
  EXPECT_EQ(port.loads["TestProcs.so"], 0);
  EXPECT_EQ(std::count(port.log.begin(), port.log.end(), "freeLibrary TestProcs.so"), 2);
  EXPECT_EQ(std::count(port.log.begin(), port.log.end(), "freeLibrary of a handle never loaded"), 0);
  EXPECT_EQ(shared->Funktion()->hModule, nullptr);

  // A new script releases the loads of the previous preparation.
  engine.SetScript(script);
  engine.SetScript(script);
  EXPECT_EQ(port.loads["TestProcs.so"], 2);
}

TEST_F(RunTest, ProcPathKeepsOneFinalSeparator) {
  const std::pair<const char*, const char*> cases[] = {
      {"C:\\proc", "C:\\proc\\"}, {"C:\\proc\\", "C:\\proc\\"}, {"/opt/procs", "/opt/procs/"},
      {"/opt/procs/", "/opt/procs/"}, {"", ""}};
  for (const auto& [in, out] : cases) {
    engine.SetProcPath(in);
    EXPECT_EQ(engine.ProcPath(), out);
  }
  addCall(*script, description("_Quelle"), "Quelle,1");
  EXPECT_TRUE(run());
  EXPECT_EQ(engine.ProcPath(), plat::programFolder() + "/");
}

TEST_F(RunTest, MessageWindowRaisesProtocolAndResultEvents) {
  auto other = std::make_unique<RecordingListener>();
  auto owned = std::make_unique<zkNKernel>(port, other.get());
  const HWND outside = reinterpret_cast<HWND>(0x1234);
  EXPECT_EQ(owned->AddClient(outside), -1);
  const HWND window = port.client;
  ASSERT_NE(window, nullptr);
  EXPECT_NE(window, outside);

  plat::SendMessage(window, 1045, 0, 0);
  port.protocol = "neu";
  plat::SendMessage(window, 1045, 0, 0);
  plat::SendMessage(window, 1075, 7, -3);
  plat::SendMessage(window, 1046, 0, 0);
  EXPECT_EQ(other->events,
            (Lines{"AddProtocoll [] 0", "AddProtocoll [neu] 0", "RESULT 1 1075 7 -3"}));

  EXPECT_EQ(owned->RemoveClient(outside), -1);
  EXPECT_EQ(port.client, nullptr);
  owned.reset();
  plat::SendMessage(window, 1045, 0, 0);
  EXPECT_EQ(other->events.size(), 3U);
}

TEST_F(RunTest, ProtocolNoticeDuringACallComesBeforeTheCallsOwnLines) {
  addCall(*script, description("_Lang"), "Lang,1");
  port.behaviours["_Lang"].during = [&] {
    port.protocol = "Zwischenstand\r\n";
    plat::SendMessage(port.client, 1045, 0, 0);
    port.protocol = "Ende";
  };
  EXPECT_TRUE(run());
  const Lines events = passEvents();
  EXPECT_EQ(Lines(events.begin() + 1, events.begin() + 4),
            (Lines{"AddProtocoll [Zwischenstand\r\n] 0", "AddProtocoll [Lang,1\r\n] 0",
                   "AddProtocoll [Ende\r\n] 0"}));
}

TEST_F(RunTest, RunTimeErrorsLeaveTheEngineIdleWithNoLibraryHeld) {
  plat::testing::MessageBoxRecorder boxes;
  addCall(*script, description("_Quelle"), "Quelle,1");

  // Before the first command (a listener that fails at the start): the unexpected-error path.
  listener.onKernelStarted = [] { throw std::runtime_error("Handler"); };
  EXPECT_FALSE(run());
  ASSERT_EQ(boxes.boxes.size(), 1U);
  EXPECT_EQ(boxes.boxes[0].text, "Unerwarteter Prozessorfehler!");
  EXPECT_EQ(boxes.boxes[0].caption, "Norvalis");
  EXPECT_EQ(Lines(listener.events.end() - 2, listener.events.end()),
            (Lines{"KernelFinished 2 0 0", "RunProgress 100 [][]"}));
  EXPECT_EQ(port.loads["TestProcs.so"], 0);

  // With Debug on the error goes to the caller, and still nothing stays held.
  listener.onKernelStarted = nullptr;
  settings.Set("Debug", "True");
  listener.onAddProtocoll = [](const std::string&) { throw std::runtime_error("Handler"); };
  port.behaviours["_Quelle"].protocol = "x";
  EXPECT_THROW(run(), std::runtime_error);
  EXPECT_FALSE(engine.Running());
  EXPECT_EQ(port.loads["TestProcs.so"], 0);

  // With Debug off the same error ends the run as a processor failure naming the box.
  settings.Set("Debug", "False");
  listener.onAddProtocoll = [&](const std::string& text) {
    if (text == "x\r\n") throw std::runtime_error("Handler");
  };
  EXPECT_FALSE(run());
  EXPECT_EQ(listener.events[listener.events.size() - 3],
            "AddProtocoll [Handler\r\nProzessor: Quelle,1; Prozessorbibliothek: TestProcs.so] 2");
  listener.onAddProtocoll = nullptr;
  EXPECT_TRUE(run());
}

}  // namespace
}  // namespace engine::test
