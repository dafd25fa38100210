#pragma once
// Fixtures of the engine tests: a board on the small testing catalogue (plus a splitter with two
// outputs and a mixer with two inputs), a one-line rendering of command lists, a recording
// listener, a private settings folder and a temporary folder.
#include "norvalis/testing/files.h"
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "board/board.h"
#include "board/boxes.h"
#include "engine/run.h"
#include "engine/script.h"
#include "engine/testing/fake_kernel_port.h"
#include "kernel_client/kernel_port.h"
#include "platform/automation_error.h"
#include "platform/dynlib.h"
#include "platform/settings.h"
#include "procdb/catalogue.h"
#include "procdb/testing/fake_catalogue.h"

namespace engine::test {

using procdb::testing::kNegateId;
using procdb::testing::kSourceId;
using procdb::testing::kThresholdId;
using procdb::testing::kViewId;

inline constexpr const char* kSplitterId = "33333333-0000-0000-0000-000000000001";
inline constexpr const char* kMixerId = "33333333-0000-0000-0000-000000000002";

// A temporary folder that also makes files in it.
struct TempDir : norvalis::testing::TempDir {
  // Creates the file (and its folders) with the bytes; returns its path.
  std::string write(const std::string& name, const std::string& bytes = "x") const {
    const std::string path = file(name);
    norvalis::testing::writeFile(path, bytes);
    return path;
  }
};

using norvalis::testing::readFile;

// The program settings of one test in a folder of its own; Set writes a "Settings" key of
// application "Norvalis2".
class SettingsScope {
 public:
  SettingsScope() {
    const char* old = std::getenv("NORVALIS_CONFIG_HOME");
    had_ = old != nullptr;
    if (had_) old_ = old;
    ::setenv("NORVALIS_CONFIG_HOME", dir_.path().c_str(), 1);
  }
  ~SettingsScope() {
    if (had_)
      ::setenv("NORVALIS_CONFIG_HOME", old_.c_str(), 1);
    else
      ::unsetenv("NORVALIS_CONFIG_HOME");
  }
  void Set(const std::string& key, const std::string& value) {
    plat::SaveSetting("Norvalis2", "Settings", key, value);
  }

 private:
  TempDir dir_;
  bool had_ = false;
  std::string old_;
};

// "Caption,n in[id:type,...] out[id:type,...]" for a call, "del n" for a delete.
inline std::vector<std::string> render(const knlCommands& commands) {
  std::vector<std::string> out;
  const auto side = [](const knlDataStreams& streams) {
    std::string s = "[";
    for (const knlDataStream& d : streams)
      s += (s.size() > 1 ? "," : "") + std::to_string(d.ID) + ":" + std::to_string(d.DataType);
    return s + "]";
  };
  for (const auto& c : commands) {
    if (c->Command == kDeleteStream)
      out.push_back("del " + std::to_string(c->DelDS));
    else
      out.push_back(c->ProcName + " in" + side(c->DSInput) + " out" + side(c->DSOutput));
  }
  return out;
}

inline void addProcessor(procdb::zkProcessors& catalogue, const std::string& id,
                         const std::string& caption, int ins, int outs) {
  const auto p = catalogue.Add(id);
  p->Caption = caption;
  p->FunctionInDLL = 1;
  for (int i = 0; i < ins; ++i) p->PinIn()->Add()->DataType = procdb::testing::kByteOrDouble;
  for (int i = 0; i < outs; ++i) p->PinOut()->Add()->DataType = procdb::testing::kByteOrDouble;
  p->Funktion()->DLLName = procdb::testing::kTestLibrary;
  p->Funktion()->FKTname = "_" + caption;
  p->Param = {{}};
}

class BoardFixture : public ::testing::Test {
 protected:
  BoardFixture() : catalogue(procdb::testing::smallTestingCatalogue()) {
    addProcessor(*catalogue, kSplitterId, "Teiler", 1, 2);
    addProcessor(*catalogue, kMixerId, "Mischer", 2, 1);
    catalogue->Item(kMixerId)->PinIn()->Item(1)->Required = -1;
    board.ProcessorDatabase = catalogue;
  }

  int32_t place(const char* funId, bool enabled = true) {
    EXPECT_TRUE(board::brdProz::AddBox(board, funId)) << funId;
    board.Boxes.back().EnableSwitch.Pressed = enabled;
    return board.BoxCount();
  }

  void connect(int32_t outBox, int32_t outPin, int32_t inBox, int32_t inPin, int32_t type = 0) {
    board::pbConnector c;
    c.ProzOut = outBox;
    c.PinOut = outPin;
    c.ProzIn = inBox;
    c.PinIn = inPin;
    c.DataType = type;
    board.Connections.push_back(c);
  }

  std::shared_ptr<procdb::zkProcessors> catalogue;
  board::Board board;
};

// The events of a run, one line each, with texts in brackets.
class RecordingListener : public KernelListener {
 public:
  void RESULT(int32_t id, int32_t msg, int32_t w, int32_t l) override {
    add("RESULT " + n(id) + " " + n(msg) + " " + n(w) + " " + n(l));
  }
  void KernelFinished(int32_t error, int32_t id, int32_t param) override {
    add("KernelFinished " + n(error) + " " + n(id) + " " + n(param));
  }
  void KernelStarted() override {
    add("KernelStarted");
    if (onKernelStarted) onKernelStarted();
  }
  void RunProgress(int32_t value, const std::string& proc, const std::string& info) override {
    add("RunProgress " + n(value) + " [" + proc + "][" + info + "]");
  }
  void Initialized(int32_t error, const std::string& text) override {
    add("Initialized " + n(error) + " [" + text + "]");
  }
  void SetProtocoll(const std::string& text, int32_t type) override {
    ++passes;
    add("SetProtocoll [" + text + "] " + n(type));
  }
  void AddProtocoll(const std::string& text, int32_t type) override {
    add("AddProtocoll [" + text + "] " + n(type));
    if (onAddProtocoll) onAddProtocoll(text);
  }
  void ShowOutputWindow(int32_t type, knlCommand& cmd, const std::string& file,
                        std::string& error) override {
    add("ShowOutputWindow " + n(type) + " " + cmd.ProcName + " [" + file + "] [" + error + "]");
    if (!refuseWindow.empty()) error = refuseWindow;
  }

  std::vector<std::string> events;
  int passes = 0;
  std::string refuseWindow;  // put into sError by ShowOutputWindow when not empty
  std::function<void(const std::string&)> onAddProtocoll;
  std::function<void()> onKernelStarted;

 private:
  static std::string n(int32_t v) { return std::to_string(v); }
  void add(std::string line) { events.push_back(std::move(line)); }
};

using FakeKernelPort = engine::testing::FakeKernelPort;

// A catalogue description for hand-made scripts.
inline std::shared_ptr<procdb::zkProcessor> description(const std::string& fkt, int32_t outputType = -1,
                                                        const std::string& library = "TestProcs.so") {
  auto p = std::make_shared<procdb::zkProcessor>();
  p->FunID = "44444444-0000-0000-0000-000000000000";
  p->Caption = fkt.substr(1);
  p->Funktion()->DLLName = library;
  p->Funktion()->FKTname = fkt;
  p->OutPutType = outputType;
  return p;
}

// Appends a call command with one stream reference per (id, type) pair.
inline std::shared_ptr<knlCommand> addCall(knlScript& script,
                                           const std::shared_ptr<procdb::zkProcessor>& desc,
                                           const std::string& name,
                                           std::vector<std::pair<int32_t, int32_t>> ins = {},
                                           std::vector<std::pair<int32_t, int32_t>> outs = {}) {
  auto cmd = script.Commands()->Add(kCallProcessor, desc);
  cmd->ProcName = name;
  for (const auto& [id, type] : ins) cmd->DSInput.Add(type, id);
  for (const auto& [id, type] : outs) cmd->DSOutput.Add(type, id);
  return cmd;
}

inline void addDelete(knlScript& script, int32_t stream) {
  script.Commands()->Add(kDeleteStream, nullptr)->DelDS = stream;
}

}  // namespace engine::test
