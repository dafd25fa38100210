#include "mainwin/server_entry.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdint>
#include <sstream>
#include <vector>

#include "Ostrakit/zkSave.h"
#include "platform/messages.h"

namespace mainwin {
namespace {

constexpr const char* kServerKey = "hWndServer";
constexpr const char* kServerProcessKey = "hWndServerProcess";
constexpr const char* kEarlierKey = "hWndServerEarlier";

// A workbench's entry: its main window's handle and its process. Handles count from 1 in every
// process, so only the pair names one window.
struct Entry {
  std::string handle;
  std::string process;
  bool operator==(const Entry&) const = default;
};

template <class T>
bool number(const std::string& text, T& value) {
  const char* end = text.data() + text.size();
  const auto [at, error] = std::from_chars(text.data(), end, value);
  return error == std::errc() && at == end;
}

// Whether the workbench of the entry still runs: a window of this process while it exists, one of
// another process while that process does.
bool running(const Entry& e) {
  pid_t pid = 0;
  uintptr_t handle = 0;
  if (!number(e.process, pid) || pid <= 0 || !number(e.handle, handle) || handle == 0) return false;
  if (pid == ::getpid()) return plat::IsWindow(reinterpret_cast<HWND>(handle));
  return ::kill(pid, 0) == 0 || errno == EPERM;
}

Entry current(zkSave& store) { return {store.ReadS(kServerKey, "0"), store.ReadS(kServerProcessKey, "")}; }

// The earlier workbenches, oldest first, as "handle:process" words.
std::vector<Entry> earlier(zkSave& store) {
  std::vector<Entry> out;
  std::istringstream words(store.ReadS(kEarlierKey, ""));
  for (std::string word; words >> word;)
    if (const size_t colon = word.find(':'); colon != std::string::npos)
      out.push_back({word.substr(0, colon), word.substr(colon + 1)});
  return out;
}

void store(zkSave& store, const Entry& holder, const std::vector<Entry>& before) {
  std::string words;
  for (const Entry& e : before) words += (words.empty() ? "" : " ") + e.handle + ":" + e.process;
  store.WriteS(kServerKey, holder.handle);
  store.WriteS(kServerProcessKey, holder.process);
  store.WriteS(kEarlierKey, words);
}

// The earlier ones that still run, without `own`.
std::vector<Entry> stillRunning(const std::vector<Entry>& entries, const Entry& own) {
  std::vector<Entry> out;
  for (const Entry& e : entries)
    if (e != own && running(e)) out.push_back(e);
  return out;
}

}  // namespace

void RegisterServer(zkSave& s, const std::string& handle) {
  const Entry own{handle, std::to_string(::getpid())};
  std::vector<Entry> before = stillRunning(earlier(s), own);
  if (const Entry holder = current(s); holder != own && running(holder)) before.push_back(holder);
  store(s, own, before);
}

void UnregisterServer(zkSave& s, const std::string& handle) {
  const Entry own{handle, std::to_string(::getpid())};
  std::vector<Entry> before = stillRunning(earlier(s), own);
  Entry holder = current(s);
  if (holder == own) {
    holder = before.empty() ? Entry{"0", "0"} : before.back();
    if (!before.empty()) before.pop_back();
  }
  store(s, holder, before);
}

}  // namespace mainwin
