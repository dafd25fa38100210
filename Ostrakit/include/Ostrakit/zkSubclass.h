#pragma once
// Window subclassing as events: the mechanism shared by the control library's zkSubClassing and
// the object library's zkWindowProc. Each of the two keeps its own registry per thread.
//
// While an instance is switched on, the window's procedure (see zkWindow.h) is replaced by the
// registry's shared procedure, which for a window of the registry:
//   1. finds the instance registered under the window; with none it answers 0 and stops;
//   2. when the instance has registered message numbers: with MonitorAll it raises `message`
//      once, otherwise once for every registered number equal to the message (the walk does not
//      stop at a match, and a handler that changes the number changes later comparisons);
//      without registered numbers it raises nothing, whatever MonitorAll says;
//   3. hands the message, as the handlers left it, to the saved procedure (OriginalWindowProc)
//      unless a handler set Cancel (or, for a registry that checks it, the instance is no longer
//      enabled); otherwise it answers 0 and the message goes no further.
// A handler cannot choose the answer: it is the saved procedure's, or 0. An exception leaving a
// handler is dropped there (the message goes on as if the handler had returned), because it
// would otherwise unwind through the window system's event delivery.
//
// A window has at most one registry entry; an instance that is not the entry of its window never
// switches the window's procedure, so two instances on one window leave the second one without
// events and the window with its own procedure when both are off.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include "Ostrakit/Ostrakit.h"
#include "Ostrakit/zkCollection.h"
#include "Ostrakit/zkWindow.h"

namespace ostrakit {

class zkSubclassBase;

// The windows watched by one kind of subclassing instance on one thread.
class OSTRAKIT_API zkSubclassRegistry {
 public:
  // checksEnabled: step 3 of the shared procedure also requires the instance to be enabled.
  explicit zkSubclassRegistry(bool checksEnabled) : checksEnabled_(checksEnabled) {}
  // Enters the instance under the window's handle; false (and no change) when the window has an
  // entry, unless that entry's window is gone (a new window at the address of a destroyed one).
  bool Add(const zkWindow& window, zkSubclassBase* instance);
  // Removes the instance's entry, under the handle it was entered with (its window may be gone).
  void Remove(zkSubclassBase* instance);
  zkSubclassBase* Find(HWND handle) const;
  int32_t Count() const { return static_cast<int32_t>(entries_.size()); }
  // The shared procedure (steps above).
  LRESULT SubClassProc(HWND hwnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
  // The procedure that stands in a subclassed window: SubClassProc of this registry.
  plat::WindowProc Procedure();

 private:
  bool checksEnabled_;
  std::map<HWND, zkSubclassBase*> entries_;
};

// The state and members shared by both subclassing classes. Not copyable; the destructor switches
// the instance off and removes its registry entry.
class OSTRAKIT_API zkSubclassBase {
 public:
  // The event: the window's handle, then the message number, parameters and Cancel, each by
  // reference; what a handler writes is what the rest of the procedure sees.
  std::function<void(HWND hwnd, UINT& wMsg, WPARAM& wParam, LPARAM& lParam, bool& Cancel)> message;

  zkSubclassBase(const zkSubclassBase&) = delete;
  zkSubclassBase& operator=(const zkSubclassBase&) = delete;
  virtual ~zkSubclassBase();

  // Raises `message` with the arguments; the shared procedure calls it, and so may anyone.
  virtual void RaiseFormMessage(HWND hwnd, UINT& wMsg, WPARAM& wParam, LPARAM& lParam, bool& Cancel);
  // Registers a message number (see the classes for what a number already registered does).
  virtual void AddMsg(int32_t Msg);
  // Forgets a number; one that is not registered is ignored.
  void RemoveMsg(int32_t Msg);
  // Forgets every number.
  void ClearAllMsgs();
  // The registered numbers, keyed by their decimal text (the live collection).
  zkCollection<int32_t>& RegisteredMessages() { return messages_; }

  // The watched window.
  const zkWindow& hwnd() const { return hwnd_; }
  // The saved procedure: the one the window had when the instance switched on; empty while off.
  // Setting it changes where the shared procedure forwards and what switching off puts back.
  const plat::WindowProc& OriginalWindowProc() const { return original_; }
  void OriginalWindowProc(plat::WindowProc proc) { original_ = std::move(proc); }
  bool MonitorAll() const { return monitorAll_; }
  void MonitorAll(bool v) { monitorAll_ = v; }
  bool Enabled() const { return enabled_; }
  // True while the window's procedure is replaced by this instance.
  bool IsSubclassing() const { return static_cast<bool>(original_); }

 protected:
  zkSubclassBase(zkSubclassRegistry& registry, bool enabled)
      : registry_(registry), enabled_(enabled) {}
  // Switches on (replaces the window's procedure unless the instance is on already, or is not
  // its window's registry entry) or off (puts the saved procedure back). Never raises.
  void SetSubClass(bool on);
  // Moves the instance to another window: off, out of the registry under the old window, the
  // new window stored and entered, then on when enabled. Never raises.
  void AttachTo(const zkWindow& window);
  // Leaves the registry (after switching off).
  void Detach();
  void StoreEnabled(bool v) { enabled_ = v; }
  zkSubclassRegistry& registry() { return registry_; }

 private:
  friend class zkSubclassRegistry;
  zkSubclassRegistry& registry_;
  zkWindow hwnd_;
  HWND key_ = nullptr;  // the handle of the registry entry, while the instance has one
  plat::WindowProc original_;
  zkCollection<int32_t> messages_;
  bool monitorAll_ = false;
  bool enabled_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace ostrakit
