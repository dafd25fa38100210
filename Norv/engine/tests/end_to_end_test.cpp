// A workspace of two test processors compiled and run through the real kernel library.
#include <dlfcn.h>

#include "KorvundEntry.h"
#include "engine/compile.h"
#include "kernel_client/korvund_port.h"
#include "zkInterface.h"
#include "test_support.h"

namespace engine::test {
namespace {

using Lines = std::vector<std::string>;

const std::string kLibraryPath = ENGINE_TEST_LIB;
const std::string kLibrary = kLibraryPath.substr(kLibraryPath.find_last_of('/') + 1);

// Matrices the kernel holds in a stream, asked as a viewer asks.
int32_t matricesIn(int32_t stream) {
  SAFEARRAY* table = SafeArrayCreateVector(VT_I4, 0, 4);
  const int32_t pins[] = {1, 0, stream, 0};
  std::memcpy(table->pvData, pins, sizeof pins);
  vbPutData(nullptr, nullptr, &table);
  vbSetPin(0);
  const int32_t count = vbGetMCount();
  vbPutData(nullptr, nullptr, nullptr);
  SafeArrayDestroy(table);
  BSTR reason = nullptr;  // a failed count leaves its reason in the error text
  vbGetError(&reason);
  SysFreeString(reason);
  return count;
}

bool libraryLoaded() {
  void* handle = ::dlopen(kLibraryPath.c_str(), RTLD_NOW | RTLD_NOLOAD);
  if (handle != nullptr) ::dlclose(handle);
  return handle != nullptr;
}

// The element buffer of the first matrix of a stream.
const void* bufferOf(int32_t stream) {
  SAFEARRAY* table = SafeArrayCreateVector(VT_I4, 0, 4);
  const int32_t pins[] = {1, 0, stream, 0};
  std::memcpy(table->pvData, pins, sizeof pins);
  vbPutData(nullptr, nullptr, &table);
  zkInterface::zkSetPin(0);
  zkInterface::zkSetMatrix(0);
  const void* buffer = zkInterface::zkGetIVector();
  vbPutData(nullptr, nullptr, nullptr);
  SafeArrayDestroy(table);
  return buffer;
}

// The real port, recording the processor calls, what each deletion did to its stream and the
// buffer each call of the source wrote into.
class RecordingPort : public KorvundPort {
 public:
  bool callFunction(void* fn, const std::string& path, const std::string& name) override {
    calls.push_back("call " + name);
    appPaths.push_back(static_cast<const char*>(zkInterface::zkGetAppPath()));
    const bool done = KorvundPort::callFunction(fn, path, name);
    if (done && name == "_Quelle") written.push_back(bufferOf(0));
    return done;
  }
  void deleteStream(int32_t n) override {
    const int32_t before = matricesIn(n);
    KorvundPort::deleteStream(n);
    calls.push_back("delete " + std::to_string(n) + ": " + std::to_string(before) + " -> " +
                    std::to_string(matricesIn(n)));
  }
  void emptyStream(int32_t n) override {
    const int32_t before = matricesIn(n);
    KorvundPort::emptyStream(n);
    calls.push_back("empty " + std::to_string(n) + ": " + std::to_string(before) + " -> " +
                    std::to_string(matricesIn(n)));
  }
  Lines calls;
  Lines appPaths;  // the program folder the kernel hands each call
  std::vector<const void*> written;
};

class EndToEndTest : public ::testing::Test {
 protected:
  EndToEndTest() {
    board.ProcessorDatabase = catalogue;
    add("Quelle", 0, 1);
    add("Senke", 1, 0);
    add("Fehler", 1, 0);
    add("Schleife", 1, 0);
    board.FileName = dir.file("Zwei.zkp");
    engine.SetAppPath(dir.path());
    engine.SetProcPath(kLibraryPath.substr(0, kLibraryPath.size() - kLibrary.size()));
    engine.SetSafetyFnOnOff(true);
  }

  void add(const std::string& caption, int ins, int outs) {
    const auto p = catalogue->Add("55555555-0000-0000-0000-00000000000" + std::to_string(catalogue->Count() + 1));
    p->Caption = caption;
    p->FunctionInDLL = 1;
    for (int i = 0; i < ins; ++i) p->PinIn()->Add()->DataType = 1;
    for (int i = 0; i < outs; ++i) p->PinOut()->Add()->DataType = 1;
    p->Funktion()->DLLName = kLibrary;
    p->Funktion()->FKTname = "_" + caption;
    p->Param = {{}};
  }

  // A board of the source wired to the named reader, compiled and prepared.
  void prepare(const std::string& reader) {
    ASSERT_TRUE(board::brdProz::AddBox(board, catalogue->Item(1)->FunID));
    for (const auto& p : *catalogue) {
      if (p->Caption == reader) {
        ASSERT_TRUE(board::brdProz::AddBox(board, p->FunID));
      }
    }
    board::pbConnector c;
    c.ProzOut = 1;
    c.PinOut = 1;
    c.ProzIn = 2;
    c.PinIn = 1;
    board.Connections.push_back(c);
    ASSERT_TRUE(compiler.Compile(board)) << compiler.ScriptError;
    engine.SetScript(compiler.Script());
  }

  SettingsScope settings;
  TempDir dir;
  std::shared_ptr<procdb::zkProcessors> catalogue = std::make_shared<procdb::zkProcessors>();
  board::Board board;
  brdScriptCode compiler;
  RecordingPort port;
  RecordingListener listener;
  zkNKernel engine{port, &listener};
};

TEST_F(EndToEndTest, RunsOnceAndDeletesTheStreamAfterItsLastReader) {
  prepare("Senke");
  EXPECT_TRUE(libraryLoaded());
  EXPECT_TRUE(engine.Start(true));
  EXPECT_EQ(listener.events,
            (Lines{"Initialized 0 []", "KernelStarted", "RunProgress 0 [][]",
                   "SetProtocoll [Workspace \"Zwei.zkp\"  gestartet\r\n\r\n] 0",
                   "RunProgress 33 [Quelle,1][]", "AddProtocoll [Quelle,1\r\n] 0",
                   "AddProtocoll [Quelle: 2 Werte\r\n] 0", "RunProgress 67 [Senke,1][]",
                   "AddProtocoll [Senke,1\r\n] 0", "AddProtocoll [Senke: 1 Matrix, Summe 207\r\n] 0",
                   "AddProtocoll [Warnung:\r\nNur 2 Werte\r\nProzessor: Senke,1 ; Prozessorbibliothek: " +
                       kLibrary + "\r\n] 1",
                   "RunProgress 100 [][]", "AddProtocoll [\r\nkeine Fehler, 1 Warnung(en)] 2",
                   "KernelFinished 0 0 0"}));
  EXPECT_EQ(port.calls, (Lines{"call _Quelle", "call _Senke", "delete 0: 1 -> 0"}));
  EXPECT_FALSE(libraryLoaded());
}

TEST_F(EndToEndTest, FailingProcessorEndsTheRunWithItsText) {
  prepare("Fehler");
  EXPECT_FALSE(engine.Start(true));
  EXPECT_EQ(Lines(listener.events.end() - 3, listener.events.end()),
            (Lines{"AddProtocoll [Prozessor-Fehler: Bild zu klein\r\nProzessor: Fehler,1; "
                   "Prozessorbibliothek: " + kLibrary + "] 2",
                   "KernelFinished 1 2 0", "RunProgress 100 [][]"}));
  EXPECT_FALSE(engine.Running());
  EXPECT_FALSE(libraryLoaded());
  EXPECT_EQ(matricesIn(0), 1) << "streams stay until the next initialised run";

  // The next run initialises the kernel and starts from an empty stream table.
  engine.SetScript(compiler.Script());
  EXPECT_FALSE(engine.Start(true));
  EXPECT_EQ(port.calls, (Lines{"call _Quelle", "call _Fehler", "call _Quelle", "call _Fehler"}));
}

TEST_F(EndToEndTest, ContinuousRunStopsOnARequestMadeInsideAProcessorCall) {
  prepare("Schleife");
  engine.SetfLoop(true);
  bool requested = false;
  const plat::PumpHook previous = plat::setPumpHook([&](unsigned option) {
    if (option == plat::PM_REMOVE && listener.passes == 3 && !requested) {
      requested = true;
      engine.StopKernel();
    }
    return false;
  });
  const bool finished = engine.Start(true);
  plat::setPumpHook(previous);

  EXPECT_TRUE(finished);
  EXPECT_TRUE(requested);
  EXPECT_EQ(listener.passes, 3);
  EXPECT_EQ(std::count(listener.events.begin(), listener.events.end(), "AddProtocoll [Runde] 0"), 3);
  EXPECT_EQ(Lines(listener.events.end() - 5, listener.events.end()),
            (Lines{"AddProtocoll [Schleife,1\r\n] 0", "AddProtocoll [angehalten\r\n] 0",
                   "RunProgress 100 [][]",
                   "AddProtocoll [\r\nAusführung durch Benutzer abgebrochen, 0 Warnung(en)] 0",
                   "KernelFinished 0 0 0"}));
  EXPECT_FALSE(libraryLoaded());
}

TEST_F(EndToEndTest, ContinuousRunWritesEveryPassIntoTheBuffersOfThePassBefore) {
  prepare("Senke");
  engine.SetfLoop(true);
  const plat::PumpHook previous = plat::setPumpHook([&](unsigned option) {
    if (option == plat::PM_REMOVE && port.written.size() == 3) engine.StopKernel();
    return false;
  });
  EXPECT_TRUE(engine.Start(true));
  plat::setPumpHook(previous);

  EXPECT_EQ(port.calls, (Lines{"call _Quelle", "call _Senke", "empty 0: 1 -> 0", "call _Quelle", "call _Senke",
                               "empty 0: 1 -> 0", "call _Quelle", "call _Senke", "empty 0: 1 -> 0"}));
  ASSERT_EQ(port.written.size(), 3u);
  EXPECT_NE(port.written[0], nullptr);
  EXPECT_EQ(port.written[1], port.written[0]);
  EXPECT_EQ(port.written[2], port.written[0]);
  EXPECT_EQ(matricesIn(0), 0) << "the end of the run frees every stream";
}

// A client's run of the prepared script (no new initialisation) comes after a run whose end freed
// the kernel library's texts and folders: it hands the program folder over again, so its
// processors find it as the first run's did.
TEST_F(EndToEndTest, ARunWithoutInitialisationHandsTheProgramFolderOverAgain) {
  prepare("Senke");
  ASSERT_TRUE(engine.Start(true));
  ASSERT_TRUE(engine.Start(false));
  ASSERT_EQ(port.appPaths.size(), 4u);
  for (const std::string& path : port.appPaths) EXPECT_EQ(path, port.appPaths.front());
  EXPECT_FALSE(port.appPaths.front().empty());
}

}  // namespace
}  // namespace engine::test
