// The shared subclassing mechanism: registry, shared procedure, switching on and off.
#include <string>

#include "Ostrakit/zkSubclass.h"

namespace ostrakit {

bool zkSubclassRegistry::Add(const zkWindow& window, zkSubclassBase* instance) {
  if (window.isNull()) return false;
  const HWND key = window.handle();
  auto [it, added] = entries_.emplace(key, instance);
  if (!added) {
    // An entry whose window is gone is stale: a new window at the same address takes it over.
    if (!it->second->hwnd_.isNull()) return false;
    it->second->key_ = nullptr;
    it->second = instance;
  }
  instance->key_ = key;
  return true;
}

void zkSubclassRegistry::Remove(zkSubclassBase* instance) {
  auto it = entries_.find(instance->key_);
  if (instance->key_ != nullptr && it != entries_.end() && it->second == instance) entries_.erase(it);
  instance->key_ = nullptr;
}

zkSubclassBase* zkSubclassRegistry::Find(HWND handle) const {
  auto it = entries_.find(handle);
  return it == entries_.end() ? nullptr : it->second;
}

plat::WindowProc zkSubclassRegistry::Procedure() {
  return [this](HWND h, UINT m, WPARAM wp, LPARAM lp) { return SubClassProc(h, m, wp, lp); };
}

LRESULT zkSubclassRegistry::SubClassProc(HWND hwnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  zkSubclassBase* instance = Find(hwnd);
  if (instance == nullptr) return 0;
  std::weak_ptr<bool> alive = instance->alive_;
  bool cancel = false;
  auto raise = [&] {
    try {
      instance->RaiseFormMessage(hwnd, uMsg, wParam, lParam, cancel);
    } catch (...) {
      // A handler's failure must not unwind through the event delivery; the message goes on.
    }
  };
  zkCollection<int32_t>& registered = instance->messages_;
  if (registered.Count() > 0) {
    if (instance->monitorAll_) {
      raise();
    } else {
      for (int32_t i = 1; !alive.expired() && i <= registered.Count(); ++i)
        if (registered.Item(i) == static_cast<int32_t>(uMsg)) raise();
    }
  }
  if (alive.expired() || cancel || (checksEnabled_ && !instance->enabled_)) return 0;
  plat::WindowProc original = instance->original_;
  return original ? original(hwnd, uMsg, wParam, lParam) : 0;
}

zkSubclassBase::~zkSubclassBase() {
  *alive_ = false;
  Detach();
}

void zkSubclassBase::RaiseFormMessage(HWND hwnd, UINT& wMsg, WPARAM& wParam, LPARAM& lParam,
                                      bool& Cancel) {
  if (message) message(hwnd, wMsg, wParam, lParam, Cancel);
}

void zkSubclassBase::AddMsg(int32_t Msg) { messages_.Add(Msg, std::to_string(Msg)); }

void zkSubclassBase::RemoveMsg(int32_t Msg) {
  std::string key = std::to_string(Msg);
  if (messages_.Exists(key)) messages_.Remove(key);
}

void zkSubclassBase::ClearAllMsgs() {
  for (int32_t n = messages_.Count(); n > 0; --n) messages_.Remove(1);
}

void zkSubclassBase::SetSubClass(bool on) {
  if (on) {
    if (original_ || registry_.Find(hwnd_.handle()) != this) return;
    original_ = SetWindowProc(hwnd_, registry_.Procedure());
  } else if (original_) {
    SetWindowProc(hwnd_, std::exchange(original_, nullptr));
  }
}

void zkSubclassBase::AttachTo(const zkWindow& window) {
  SetSubClass(false);
  registry_.Remove(this);
  hwnd_ = window;
  registry_.Add(hwnd_, this);
  SetSubClass(enabled_);
}

void zkSubclassBase::Detach() {
  SetSubClass(false);
  registry_.Remove(this);
}

}  // namespace ostrakit
