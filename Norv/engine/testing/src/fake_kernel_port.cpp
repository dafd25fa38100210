#include "engine/testing/fake_kernel_port.h"

#include <algorithm>
#include <utility>

namespace engine::testing {

namespace {

bool contains(const std::vector<std::string>& list, const std::string& s) {
  return std::find(list.begin(), list.end(), s) != list.end();
}

}  // namespace

FakeKernelPort::Behaviour FakeKernelPort::failing(std::string error) {
  Behaviour b;
  b.result = false;
  b.error = std::move(error);
  return b;
}

void FakeKernelPort::note(std::string line) {
  if (record) log.push_back(std::move(line));
}

bool FakeKernelPort::take(std::string& buffer, std::string& text) {
  if (buffer.empty()) return false;
  text = std::move(buffer);
  buffer.clear();
  return true;
}

int32_t FakeKernelPort::addClientWindow(HWND window) {
  client = window;
  note("addClientWindow");
  return -1;
}

int32_t FakeKernelPort::removeClientWindow(HWND) {
  client = nullptr;
  note("removeClientWindow");
  return -1;
}

void FakeKernelPort::setMainWindow(HWND) { note("setMainWindow"); }

void FakeKernelPort::resetState() {
  error.clear();
  warning.clear();
  protocol.clear();
  warnings = 0;
  ++resets;
  note("resetState");
}

void FakeKernelPort::freeState() { note("freeState"); }
void FakeKernelPort::setSafety(bool on) { note(std::string("setSafety ") + (on ? "1" : "0")); }
void FakeKernelPort::setAppPath(const std::string& path) { note("setAppPath " + path); }
void FakeKernelPort::setProjectPath(const std::string& path) { note("setProjectPath " + path); }
void FakeKernelPort::setLanguage(int32_t language) {
  note("setLanguage " + std::to_string(language));
}

void* FakeKernelPort::loadFunction(const std::string& path, const std::string& name, void*& module) {
  const std::string file = path.substr(path.find_last_of("/\\") + 1);
  note("loadFunction " + path + " " + name);
  if (contains(missingLibraries, file)) return nullptr;
  ++loads[file];
  module = &handles_[file];
  return contains(missingExports, name) ? nullptr : &exports_[name];
}

void FakeKernelPort::freeLibrary(void* module) {
  for (auto& [file, token] : handles_)
    if (&token == module) {
      --loads[file];
      note("freeLibrary " + file);
      return;
    }
  note("freeLibrary of a handle never loaded");
}

void FakeKernelPort::deleteAll() { note("deleteAll"); }

void FakeKernelPort::deleteStream(int32_t n) {
  ++deleteCount;
  if (record) note("deleteStream " + std::to_string(n));
}

void FakeKernelPort::putData(const CallParameters& p, SAFEARRAY* pinTable) {
  current_ = p;
  pinTable_ = pinTable;
}

bool FakeKernelPort::callFunction(void* fn, const std::string&, const std::string& name) {
  ++callCount;
  if (record) {
    note("call " + name);
    calls.push_back(name);
  }
  if (fn == nullptr) {
    error = "Fehler: Der Prozessor ist nicht in der Prozessorbibliothek vorhanden.";
    return false;
  }
  if (record) {
    pinTables[name] = readPinTable();
    params[name] = readParams();
  }
  bool ok = true;
  if (const auto b = behaviours.find(name); b != behaviours.end()) {
    protocol += b->second.protocol;
    for (const std::string& w : b->second.warnings) addWarning(w);
    if (!b->second.error.empty()) error = b->second.error;
    if (b->second.during) b->second.during();
    ok = b->second.result;
  }
  if (onCall && !onCall(name)) ok = false;
  return ok;
}

bool FakeKernelPort::getParameters(CallParameters& p) {
  p = current_;
  return true;
}

void FakeKernelPort::addWarning(const std::string& text) {
  ++warnings;
  warning += (warning.empty() ? "" : "\r\n") + text;
}

void FakeKernelPort::sendMessage(int32_t message, int32_t, int32_t) {
  if (!record) return;
  messages.push_back(message);
  note("sendMessage " + std::to_string(message));
}

std::string FakeKernelPort::readPinTable() const {
  std::string s;
  if (pinTable_ == nullptr) return s;
  const auto* v = static_cast<const int32_t*>(pinTable_->pvData);
  for (uint32_t i = 0; i < SafeArrayElementCount(pinTable_); ++i)
    s += (i ? "," : "") + std::to_string(v[i]);
  return s;
}

std::vector<std::string> FakeKernelPort::readParams() const {
  std::vector<std::string> out;
  if (current_.Types == nullptr) {
    if (current_.Values == nullptr && current_.Texts == nullptr) out.push_back("none");
    return out;
  }
  const auto* types = static_cast<const int32_t*>(current_.Types->pvData);
  const auto* values = static_cast<const VARIANT*>(current_.Values->pvData);
  const auto* texts = static_cast<SAFEARRAY* const*>(current_.Texts->pvData);
  for (uint32_t i = 0; i < SafeArrayElementCount(current_.Types); ++i) {
    std::string v;
    if (types[i] == 5)
      v = texts[i] != nullptr ? static_cast<const char*>(texts[i]->pvData) : "<null>";
    else if (values[i].vt == VT_R8)
      v = std::to_string(values[i].dblVal);
    else if (values[i].vt == VT_I2)
      v = std::to_string(values[i].iVal);
    else
      v = "vt" + std::to_string(values[i].vt);
    out.push_back(std::to_string(types[i]) + ":" + v);
  }
  return out;
}

}  // namespace engine::testing
