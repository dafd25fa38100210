#pragma once
// Windows and their messages on the Qt side.
//
// A window is either a Qt widget or a hidden message window of the platform layer
// (platform/messages.h); zkWindow names one of the two. Both receive numbered window messages
// through a window procedure that can be replaced (subclassing):
//
// - A message window has a real procedure (plat::SetWindowProc).
// - A widget's messages are its Qt events, turned into window messages by one table
//   (messagesOf below), plus the messages sent to it with SendMessage, which reach it as a
//   zkMessageEvent. While a widget's procedure is replaced, an event filter hands every message
//   of an event to the new procedure. The widget's own procedure (WidgetProc) is Qt's delivery:
//   a message handed to it unchanged lets the event through; a message changed on the way is
//   delivered as a zkMessageEvent instead of the event; an event none of whose messages reach
//   the own procedure is swallowed.
//
// The table (wParam, lParam as Windows packs them; x and y in pixels of the widget, or of the
// screen where marked):
//   Show               WM_GETMINMAXINFO (query), WM_SHOWWINDOW (1, 0)
//   Hide               WM_SHOWWINDOW (0, 0)
//   Move               WM_MOVE (0, x | y << 16)
//   Resize             WM_GETMINMAXINFO (query), WM_SIZE (0 restored, 1 minimised,
//                      2 maximised; width | height << 16)
//   Close              from the window system (close box, its key): WM_SYSCOMMAND (SC_CLOSE,
//                      screen x | y << 16), then WM_CLOSE; from the program: WM_CLOSE alone
//   WindowStateChange  WM_SYSCOMMAND (SC_MINIMIZE, SC_MAXIMIZE or SC_RESTORE, 0)
//   title bar double-click (NonClientAreaMouseButtonDblClick)
//                      WM_NCLBUTTONDBLCLK (HTCAPTION, screen x | y << 16)
//   WindowActivate / WindowDeactivate   WM_ACTIVATE (1 / 0, 0)
//   FocusIn / FocusOut WM_SETFOCUS / WM_KILLFOCUS (0, 0)
//   EnabledChange      WM_ENABLE (1 enabled / 0, 0)
//   WindowTitleChange  WM_SETTEXT (0, address of the new caption as UTF-8, valid during the call)
//   Paint              WM_PAINT (0, 0)
//   ContextMenu        WM_CONTEXTMENU (0, screen x | y << 16)
//   mouse press, release, double-click of the left, right and middle button
//                      WM_xBUTTONDOWN, WM_xBUTTONUP, WM_xBUTTONDBLCLK (MK_* keys, x | y << 16)
//   MouseMove          WM_MOUSEMOVE (MK_* keys, x | y << 16)
//   Wheel              WM_MOUSEWHEEL (MK_* keys | delta << 16, screen x | y << 16)
//   KeyPress           WM_KEYDOWN (virtual key, 0), then WM_CHAR (character code, 0) when the
//                      key gives one character
//   KeyRelease         WM_KEYUP (virtual key, 0)
// A query message (WM_GETMINMAXINFO) carries in lParam the address of a MINMAXINFO record filled
// with the widget's limits (tracking sizes: its minimum and maximum size; maximised size and
// position: its screen's available area); after the procedure returns, the tracking sizes of the
// record become the widget's minimum and maximum size, whatever the procedure answered. A query
// does not decide whether its event goes through.
//
// Messages that exist only on Windows (display resolution changes, the older wheel driver's
// registered messages) are not in the table and never arrive from Qt.
#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <algorithm>
#include <cstdint>
#include <vector>

#include "Ostrakit/Ostrakit.h"
#include "platform/messages.h"

namespace ostrakit {

// Window message numbers.
enum : UINT {
  WM_MOVE = 3,
  WM_SIZE = 5,
  WM_ACTIVATE = 6,
  WM_SETFOCUS = 7,
  WM_KILLFOCUS = 8,
  WM_ENABLE = 10,
  WM_SETTEXT = 12,
  WM_PAINT = 15,
  WM_CLOSE = 16,
  WM_SHOWWINDOW = 24,
  WM_GETMINMAXINFO = 36,
  WM_CONTEXTMENU = 123,
  WM_NCLBUTTONDBLCLK = 163,
  WM_KEYDOWN = 256,
  WM_KEYUP = 257,
  WM_CHAR = 258,
  WM_SYSCOMMAND = 274,
  WM_MOUSEMOVE = 512,
  WM_LBUTTONDOWN = 513,
  WM_LBUTTONUP = 514,
  WM_LBUTTONDBLCLK = 515,
  WM_RBUTTONDOWN = 516,
  WM_RBUTTONUP = 517,
  WM_RBUTTONDBLCLK = 518,
  WM_MBUTTONDOWN = 519,
  WM_MBUTTONUP = 520,
  WM_MBUTTONDBLCLK = 521,
  WM_MOUSEWHEEL = 522,
};

// WM_SYSCOMMAND commands, WM_NCLBUTTONDBLCLK hit codes and the MK_* key bits.
enum : WPARAM {
  SC_MINIMIZE = 0xF020,
  SC_MAXIMIZE = 0xF030,
  SC_CLOSE = 0xF060,
  SC_RESTORE = 0xF120,
  HTCAPTION = 2,
  MK_LBUTTON = 1,
  MK_RBUTTON = 2,
  MK_SHIFT = 4,
  MK_CONTROL = 8,
  MK_MBUTTON = 16,
};

struct POINT {
  int32_t x = 0;
  int32_t y = 0;
};

// The size limits of a window, laid out as Windows does (40 bytes).
struct MINMAXINFO {
  POINT ptReserved, ptMaxSize, ptMaxPosition, ptMinTrackSize, ptMaxTrackSize;
};

// The low and high words of a message parameter, as Windows packs and reads them.
constexpr LPARAM MAKELPARAM(int32_t lo, int32_t hi) {
  return static_cast<LPARAM>(static_cast<int32_t>((static_cast<uint32_t>(lo) & 0xFFFFu) |
                                                  (static_cast<uint32_t>(hi) << 16)));
}
constexpr int16_t LOWORD_S(intptr_t v) { return static_cast<int16_t>(v & 0xFFFF); }
constexpr int16_t HIWORD_S(intptr_t v) { return static_cast<int16_t>((v >> 16) & 0xFFFF); }
// A wheel turn's delta in the 16 bits that the wheel message holds: a turn larger than they hold
// in one event stays the largest turn of its direction instead of wrapping into the other one.
constexpr int16_t WheelDelta(int32_t delta) {
  return static_cast<int16_t>(std::clamp<int32_t>(delta, INT16_MIN, INT16_MAX));
}

// A widget or a platform message window; the null window names neither.
class OSTRAKIT_API zkWindow {
 public:
  zkWindow() = default;
  zkWindow(QWidget* widget) : widget_(widget) {}
  zkWindow(HWND hwnd) : hwnd_(hwnd) {}

  QWidget* widget() const { return widget_; }
  HWND messageWindow() const { return hwnd_; }
  bool isNull() const { return widget_ == nullptr && hwnd_ == nullptr; }
  // The handle handed to window procedures: the message window's handle, or the widget's address
  // for a widget. Also the key of the subclassing registries.
  HWND handle() const;
  bool operator==(const zkWindow& o) const { return widget_ == o.widget_ && hwnd_ == o.hwnd_; }

 private:
  QPointer<QWidget> widget_;
  HWND hwnd_ = nullptr;
};

// The event that carries a message sent to a widget (SendMessage below, or a changed message on
// its way to the widget's own procedure). A widget that answers messages handles it in
// QWidget::event and sets `result`.
class OSTRAKIT_API zkMessageEvent : public QEvent {
 public:
  zkMessageEvent(UINT msg, WPARAM wParam, LPARAM lParam);
  static QEvent::Type eventType();

  UINT msg;
  WPARAM wParam;
  LPARAM lParam;
  LRESULT result = 0;
  // Set on the message that a replaced procedure hands to the widget's own procedure, so that
  // the subclassing filter lets it pass.
  bool toOwnProcedure = false;
};

// Sends the message to the window's procedure (replaced or own) and returns its answer; 0 for
// the null window or a destroyed one.
OSTRAKIT_API LRESULT SendMessage(const zkWindow& window, UINT msg, WPARAM wParam, LPARAM lParam);

// One message of a Qt event (the table above).
struct TranslatedMessage {
  UINT msg;
  WPARAM wParam;
  LPARAM lParam;
  bool query = false;
};

// The messages of a Qt event of the widget, in order; empty for an event without a message. For a
// query, lParam is 0 here: the subclassing supplies the record.
OSTRAKIT_API std::vector<TranslatedMessage> messagesOf(QWidget* widget, QEvent* event);

// Replaces the window's procedure and returns the one it had. A widget's first replacement gives
// back its own procedure (a WidgetProc); putting a WidgetProc of the same widget back removes the
// subclassing filter. The null window, or a widget or message window that no longer exists,
// changes nothing and gives an empty procedure.
OSTRAKIT_API plat::WindowProc SetWindowProc(const zkWindow& window, plat::WindowProc proc);

// The Windows virtual-key code of a Qt key (letters and digits as their capitals and digits,
// F1 to F24 from 0x70, the cursor, editing and modifier keys); 0 for a key without one.
OSTRAKIT_API int16_t VirtualKeyOf(int qtKey);

// The own procedure of a widget (Qt's delivery), as SetWindowProc hands it out.
struct OSTRAKIT_API WidgetProc {
  QPointer<QWidget> widget;
  LRESULT operator()(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) const;
};

}  // namespace ostrakit
