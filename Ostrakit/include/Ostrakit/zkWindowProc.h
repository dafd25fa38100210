#pragma once
// zkWindowProc (ProgID "Ostrakit.zkWindowProc"): window subclassing as a creatable class, for code
// that holds a window but has no form to place the subclassing control on, with size limits
// imposed through WM_GETMINMAXINFO. The mechanism is the one of zkSubclass.h, with the object
// library's own registry per thread; it differs from the control in these points:
// - a new instance is switched off (Enabled false); `Enabled` acts only when the value changes;
// - `hwnd` stores the window as given (the null window included: there is no host to fall back
//   on) and is not reported anywhere;
// - AddMsg ignores a number that is already registered (it stays registered once);
// - the shared procedure hands a message on whenever no handler cancelled it, without looking at
//   Enabled; a handler that switches the instance off leaves no saved procedure, so that message
//   answers 0;
// - while a size limit is set, WM_GETMINMAXINFO (36) raises no `message` event: it gets the
//   limits written into its record and is cancelled (the procedure answers 0); every other
//   registered message still raises its event.
// Destroying the instance switches it off and removes its registry entry.
#include <cstdint>

#include "Ostrakit/Ostrakit.h"
#include "Ostrakit/zkSubclass.h"

class OSTRAKIT_API zkWindowProc : public zkObject, public ostrakit::zkSubclassBase {
 public:
  zkWindowProc();
  ~zkWindowProc() override;

  void RaiseFormMessage(HWND hwnd, UINT& wMsg, WPARAM& wParam, LPARAM& lParam,
                        bool& Cancel) override;
  void AddMsg(int32_t Msg) override;

  using zkSubclassBase::hwnd;
  // Switches off, leaves the old window's entry, stores and enters the new window, then switches
  // on when enabled.
  void hwnd(const ostrakit::zkWindow& window) { AttachTo(window); }
  using zkSubclassBase::Enabled;
  void Enabled(bool v);

  // Stores the limits (pixels; 0 leaves the system's value) and registers 36 while any of them is
  // not 0, or removes 36 when all are 0 (a 36 the client registered itself included). The
  // reserved point is ignored. Returns false.
  bool SetMinMaxInfo(int32_t MinTrackSizeX = 0, int32_t MinTrackSizeY = 0,
                     int32_t MaxTrackSizeX = 0, int32_t MaxTrackSizeY = 0, int32_t MaxSizeX = 0,
                     int32_t MaxSizeY = 0, int32_t MaxPositionX = 0, int32_t MaxPositionY = 0,
                     int32_t ReservedX = 0, int32_t ReservedY = 0);

 private:
  ostrakit::MINMAXINFO limits_{};
  bool hasLimits_ = false;
};
