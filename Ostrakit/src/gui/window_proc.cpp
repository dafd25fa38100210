// zkWindowProc: subclassing with size limits.
#include "Ostrakit/zkWindowProc.h"

using namespace ostrakit;

namespace {

zkSubclassRegistry& windowProcRegistry() {
  thread_local zkSubclassRegistry registry(false);
  return registry;
}

}  // namespace

zkWindowProc::zkWindowProc() : zkSubclassBase(windowProcRegistry(), false) {}

zkWindowProc::~zkWindowProc() = default;

void zkWindowProc::AddMsg(int32_t Msg) {
  try {
    zkSubclassBase::AddMsg(Msg);
  } catch (const plat::AutomationError&) {
    // Already registered: it stays registered once.
  }
}

void zkWindowProc::Enabled(bool v) {
  if (v == zkSubclassBase::Enabled()) return;
  StoreEnabled(v);
  SetSubClass(v);
}

bool zkWindowProc::SetMinMaxInfo(int32_t MinTrackSizeX, int32_t MinTrackSizeY,
                                 int32_t MaxTrackSizeX, int32_t MaxTrackSizeY, int32_t MaxSizeX,
                                 int32_t MaxSizeY, int32_t MaxPositionX, int32_t MaxPositionY,
                                 int32_t, int32_t) {
  limits_.ptMinTrackSize = {MinTrackSizeX, MinTrackSizeY};
  limits_.ptMaxTrackSize = {MaxTrackSizeX, MaxTrackSizeY};
  limits_.ptMaxSize = {MaxSizeX, MaxSizeY};
  limits_.ptMaxPosition = {MaxPositionX, MaxPositionY};
  hasLimits_ = MinTrackSizeX != 0 || MinTrackSizeY != 0 || MaxTrackSizeX != 0 ||
               MaxTrackSizeY != 0 || MaxSizeX != 0 || MaxSizeY != 0 || MaxPositionX != 0 ||
               MaxPositionY != 0;
  if (hasLimits_)
    AddMsg(WM_GETMINMAXINFO);
  else
    RemoveMsg(WM_GETMINMAXINFO);
  return false;
}

void zkWindowProc::RaiseFormMessage(HWND hwnd, UINT& wMsg, WPARAM& wParam, LPARAM& lParam,
                                    bool& Cancel) {
  // The size limits answer the size message themselves; every other registered message still
  // raises the event, so that setting limits does not silence the messages the client watches.
  if (!hasLimits_ || wMsg != WM_GETMINMAXINFO) {
    zkSubclassBase::RaiseFormMessage(hwnd, wMsg, wParam, lParam, Cancel);
    return;
  }
  if (lParam == 0) return;
  MINMAXINFO info = *reinterpret_cast<const MINMAXINFO*>(lParam);
  auto apply = [](POINT& field, const POINT& limit) {
    if (limit.x != 0) field.x = limit.x;
    if (limit.y != 0) field.y = limit.y;
  };
  apply(info.ptMinTrackSize, limits_.ptMinTrackSize);
  apply(info.ptMaxTrackSize, limits_.ptMaxTrackSize);
  apply(info.ptMaxSize, limits_.ptMaxSize);
  apply(info.ptMaxPosition, limits_.ptMaxPosition);
  *reinterpret_cast<MINMAXINFO*>(lParam) = info;
  Cancel = true;
}
