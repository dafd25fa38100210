#pragma once
// Fixtures of the automation library's tests: scripts written into a scratch folder, a view
// that records what the run called on it, an in-process "ActiveX" processor, and a recorder of
// the Kernel's events.
#include <QTextEdit>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "Ostrakit/zkCommon.h"
#include "Zentrov/ComProcessor.h"
#include "Zentrov/Kernel.h"
#include "norvalis/testing/files.h"
#include "platform/dynlib.h"
#include "platform/qt/testing/dialog_driver.h"

namespace zentrov::testing {

// The text with every "\n" written as CR LF, as the board control writes scripts.
inline std::string crlf(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

// The text without its CRs, as a text control gives its lines back.
inline std::string plain(const std::string& text) {
  std::string out;
  for (char c : text)
    if (c != '\r') out += c;
  return out;
}

inline void writeScript(const std::string& path, const std::string& text) {
  norvalis::testing::writeFile(path, crlf(text));
}

// Makes the test program's application object before any widget, and makes the program folder
// the processor folder, where the kernel library is found by name as in the programs.
struct WithApplication {
  WithApplication() {
    plat::qt::testing::application();
    if (const char* bin = std::getenv("NORVALIS_BIN_DIR")) plat::setProcessorFolder(bin);
  }
};

// A view that answers every member of the contract and records the calls.
class TestView : private WithApplication, public OutputView {
 public:
  explicit TestView(std::string name = "view") : name_(std::move(name)) {}
  std::string Name() const override { return name_; }
  QTextEdit* RichText() override { return &text; }
  void ZOrder(int32_t position) override { calls.push_back("ZOrder " + std::to_string(position)); }
  void Reset() override { calls.push_back("Reset"); }
  std::string Start() override {
    calls.push_back("Start");
    return startResult;
  }
  void Show() override { calls.push_back("Show"); }
  void LoadPic(const std::string& sFile, bool fFlag) override {
    calls.push_back("LoadPic");
    loadedFile = sFile;
    loadedFlag = fFlag;
  }
  QTextEdit* txtOut() override { return &console; }

  std::string protocol() const { return text.toPlainText().toStdString(); }
  int count(const std::string& call) const {
    int n = 0;
    for (const std::string& c : calls) n += c == call ? 1 : 0;
    return n;
  }

  QTextEdit text;
  QTextEdit console;
  std::vector<std::string> calls;
  std::string startResult;
  std::string loadedFile;
  bool loadedFlag = false;

 private:
  std::string name_;
};

// An "ActiveX" processor registered as "ZentrovTest.Processor": it records its calls in the
// shared log and runs the behaviour the test gives it.
struct ComLog {
  std::vector<std::string> calls;
  std::function<void(const std::string& call)> act;  // may throw to fail the call
};
inline ComLog& comLog() {
  static ComLog log;
  return log;
}

class TestComProcessor : public ComProcessor {
 public:
  void SetDir(std::string& sDir) override { record("SetDir " + sDir); }
  void zkDllEntry(std::string& sFkt) override { record("zkDllEntry " + sFkt); }

 private:
  void record(const std::string& call) {
    comLog().calls.push_back(call);
    if (comLog().act) comLog().act(call);
  }
};

// "Stichprobe (Input)" of Fundor: every output pin optional, so the box stands on a board alone.
inline const std::string kSampleSetInput = "1F713D54-5FFB-11d1-B1C0-0020182C2F2F";

inline constexpr const char* kTestProgId = "ZentrovTest.Processor";
inline const plat::ProgIdRegistrar testProcessorClass(kTestProgId,
                                                      [] { return std::make_unique<TestComProcessor>(); });

// Records the events of a Kernel.
struct EventLog {
  std::vector<int32_t> progress;
  std::vector<std::vector<int32_t>> finished;
  std::vector<std::pair<int32_t, std::string>> initialized;
  std::vector<std::vector<int32_t>> results;
  int started = 0;
  std::function<void(int32_t value)> onProgress;

  void connect(Kernel& kernel) {
    KernelEvents e;
    e.RunProgress = [this](int32_t& v, std::string&, zkValue&) {
      progress.push_back(v);
      if (onProgress) onProgress(v);
    };
    e.KernelFinished = [this](int32_t& a, int32_t& b, int32_t& c) { finished.push_back({a, b, c}); };
    e.KernelStarted = [this] { ++started; };
    e.Initialized = [this](int32_t& l, std::string& s) { initialized.emplace_back(l, s); };
    e.RESULT = [this](int32_t& p, int32_t& m, int32_t& w, int32_t& l) { results.push_back({p, m, w, l}); };
    kernel.SetEvents(std::move(e));
  }
};

// Sets a program setting of "Norvalis2" for the scope of the test, in a settings store of its
// own, so that tests running in parallel do not see each other's settings.
class ScopedSetting {
 public:
  ScopedSetting(const std::string& key, const std::string& value) {
    zkCommon().WriteKey("Norvalis2", key, value);
  }

 private:
  norvalis::testing::TempDir store_;
  norvalis::testing::ScopedEnv env_{"NORVALIS_CONFIG_HOME", store_.path()};
};

}  // namespace zentrov::testing

namespace zentrov::testing {

// A script of n work items, each calling the test's "ActiveX" processor; `extra(i)` adds keys
// to [Work i] and `params(i)` the [TParameter i] / [Parameter i] sections' keys (type, value).
inline std::string comScript(int n, const std::function<std::string(int)>& extra = {},
                             const std::function<std::vector<std::pair<int, std::string>>(int)>& params = {}) {
  std::string s = "[Common]\nProtocol = 1\nWorkspacename = Test.zkw\n[Run]\n";
  for (int i = 0; i < n; ++i) s += std::to_string(i) + " = P\n";
  for (int i = 0; i < n; ++i) {
    s += "[Work" + std::to_string(i) + "]\nPinOut0 = -1\nTOut0 = 4\n";
    if (extra) s += extra(i);
    s += "Caption = Item" + std::to_string(i) + ",1\n";
  }
  s += "[Memory]\n0 = 0\n[P]\nCOM = ZentrovTest.Processor\nDLL_FktName = Go\n";
  for (const char* kind : {"TParameter", "Parameter"})
    for (int i = 0; i < n; ++i) {
      s += std::string("[") + kind + std::to_string(i) + "]\n";
      if (!params) continue;
      int k = 0;
      for (const auto& [type, value] : params(i))
        s += std::to_string(k++) + " = " + (kind[0] == 'T' ? std::to_string(type) : value) + "\n";
    }
  return s;
}

// A Kernel with a protocol view (element 1; element 0 empty) and views 2.. as given, its events
// recorded, and the working folder a scratch folder.
struct Rig {
  norvalis::testing::TempDir dir;
  Kernel kernel;
  EventLog events;
  TestView protocol{"txtProtocol"};
  ViewArray views{nullptr, &protocol};

  Rig() {
    comLog() = {};
    events.connect(kernel);
    Kernel::g_sDir() = dir.path();
    kernel.AppPath(dir.path());
    kernel.SetoView(views);
  }
  ~Rig() { Kernel::g_sDir().clear(); }

  void addView(OutputView* view) {
    views.push_back(view);
    kernel.SetoView(views);
  }
  // Writes the script and assigns it (which loads it).
  void load(const std::string& text, const std::string& name = "s.zkr") {
    writeScript(dir / name, text);
    kernel.Script(dir / name);
  }
  bool run() {
    bool load = false;
    return kernel.Start(load);
  }
};

}  // namespace zentrov::testing
