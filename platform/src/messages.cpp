#include "platform/messages.h"

#include <chrono>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <utility>

namespace plat {
namespace {

struct Window {
  std::string caption;
  // Shared so that a delivery in progress keeps the procedure alive when the procedure
  // destroys its own window.
  std::shared_ptr<WindowProc> proc;
};

struct Posted {
  HWND hwnd;
  UINT msg;
  WPARAM wParam;
  LPARAM lParam;
};

// Nothing here calls a procedure, hook or clock while holding the lock, so procedures may
// create, destroy, send and post freely.
struct State {
  std::mutex mutex;
  std::map<uintptr_t, Window> windows;  // ordered by creation
  uintptr_t nextHandle = 1;
  std::deque<Posted> queue;
  PumpHook hook;
  ClockSource clock;
};

State& state() {
  static State s;
  return s;
}

uintptr_t key(HWND hwnd) { return reinterpret_cast<uintptr_t>(hwnd); }

std::shared_ptr<WindowProc> procOf(HWND hwnd) {
  State& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  auto it = s.windows.find(key(hwnd));
  return it == s.windows.end() ? nullptr : it->second.proc;
}

}  // namespace

HWND CreateMessageWindow(const std::string& caption, WindowProc proc) {
  State& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  uintptr_t handle = s.nextHandle++;  // never reused, so a stale handle stays invalid
  s.windows[handle] = Window{caption, std::make_shared<WindowProc>(std::move(proc))};
  return reinterpret_cast<HWND>(handle);
}

void DestroyMessageWindow(HWND hwnd) {
  State& s = state();
  std::shared_ptr<WindowProc> keep;  // freed after the lock: its captures may post or destroy
  std::lock_guard<std::mutex> lock(s.mutex);
  auto it = s.windows.find(key(hwnd));
  if (it == s.windows.end()) return;
  keep = std::move(it->second.proc);
  s.windows.erase(it);
  std::erase_if(s.queue, [hwnd](const Posted& p) { return p.hwnd == hwnd; });
}

bool IsWindow(HWND hwnd) {
  State& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  return s.windows.count(key(hwnd)) != 0;
}

bool SetWindowText(HWND hwnd, const std::string& caption) {
  State& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  auto it = s.windows.find(key(hwnd));
  if (it == s.windows.end()) return false;
  it->second.caption = caption;
  return true;
}

std::string GetWindowText(HWND hwnd) {
  State& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  auto it = s.windows.find(key(hwnd));
  return it == s.windows.end() ? std::string() : it->second.caption;
}

HWND FindWindow(const std::string& caption) {
  State& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  for (const auto& [handle, window] : s.windows)
    if (window.caption == caption) return reinterpret_cast<HWND>(handle);
  return nullptr;
}

std::vector<HWND> EnumWindows() {
  State& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  std::vector<HWND> all;
  all.reserve(s.windows.size());
  for (const auto& entry : s.windows) all.push_back(reinterpret_cast<HWND>(entry.first));
  return all;
}

std::vector<HWND> FindWindows(const std::string& caption) {
  State& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  std::vector<HWND> found;
  for (const auto& [handle, window] : s.windows)
    if (window.caption == caption) found.push_back(reinterpret_cast<HWND>(handle));
  return found;
}

WindowProc SetWindowProc(HWND hwnd, WindowProc proc) {
  State& s = state();
  std::shared_ptr<WindowProc> old;  // freed after the lock, as in DestroyMessageWindow
  std::lock_guard<std::mutex> lock(s.mutex);
  auto it = s.windows.find(key(hwnd));
  if (it == s.windows.end()) return {};
  old = std::exchange(it->second.proc, std::make_shared<WindowProc>(std::move(proc)));
  return old ? *old : WindowProc();
}

LRESULT SendMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  std::shared_ptr<WindowProc> proc = procOf(hwnd);
  if (!proc || !*proc) return 0;
  return (*proc)(hwnd, msg, wParam, lParam);
}

bool PostMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  State& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  if (s.windows.count(key(hwnd)) == 0) return false;
  s.queue.push_back({hwnd, msg, wParam, lParam});
  return true;
}

PumpHook setPumpHook(PumpHook hook) {
  State& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  return std::exchange(s.hook, std::move(hook));
}

bool deliverPostedMessage(unsigned option) {
  State& s = state();
  Posted m;
  {
    std::lock_guard<std::mutex> lock(s.mutex);
    if (s.queue.empty()) return false;
    if (option != PM_REMOVE) return true;
    m = s.queue.front();
    s.queue.pop_front();
  }
  SendMessage(m.hwnd, m.msg, m.wParam, m.lParam);
  return true;
}

bool pumpOneMessage(unsigned option) {
  PumpHook hook;
  {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    hook = s.hook;
  }
  return hook ? hook(option) : deliverPostedMessage(option);
}

bool hasPendingMessages() {
  State& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  return !s.queue.empty();
}

uint32_t timeGetTime() {
  ClockSource clock;
  {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    clock = s.clock;
  }
  if (clock) return clock();
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
      std::chrono::steady_clock::now().time_since_epoch());
  return static_cast<uint32_t>(static_cast<uint64_t>(ms.count()));  // wraps at 2^32 on purpose
}

ClockSource setClockSource(ClockSource source) {
  State& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  return std::exchange(s.clock, std::move(source));
}

}  // namespace plat
