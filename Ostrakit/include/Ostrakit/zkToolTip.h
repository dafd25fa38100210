#pragma once
// zkToolTip (ProgID "Ostrakit.zkToolTip"): tool tips over rectangles of widgets.
//
// A tool is a rectangle of an owner widget, named by (owner, identifier), with a fixed text
// (AddTTRect) or a text asked for when the tip is about to show (AddTTRectCB, event NeedText).
// One object shows one tip window, made by Init. When the mouse rests in a tool's rectangle for
// the initial delay, the tip shows below the pointer (events NeedText, then SHOW), inside the free
// area of the pointer's screen and never under the pointer: moved left where it would pass the
// right edge, above the pointer where there is no room below, beside it where there is room
// neither below nor above, and cut to the screen where there is none beside it either. A tip
// wider than that screen wraps to its width. A text put on the tool whose tip shows shows at the
// pointer's present place. It hides when the mouse leaves the rectangle, a button is pressed,
// the autopop delay runs out or the tips are switched off (event POP). The events are raised
// only for owners that carry a callback tool, as the system did; the owner's own Qt tool tip
// does not show inside a tool's rectangle.
//
// Until Init (and in a program without a QApplication, where Init does nothing) every member
// but Enabled (get) does nothing and returns 0, false or the empty text. Coordinates are pixels
// of the owner; colours are RGB with red in the lowest byte; times are milliseconds. Texts are
// UTF-8; Text (get) returns at most 1024 characters.
#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "Ostrakit/Ostrakit.h"

enum TT_STYLE : int32_t {
  TTS_ALWAYSTIP = 1,
  TTS_NOPREFIX = 2,
  TTS_BALLOON = 64,
  TTS_NOANIMATE = 16,
  TTS_NOFADE = 32,
};
enum TT_TITELICON : int32_t { TTI_NOICON = 0, TTI_INFOICON = 1, TTI_WARNINGICON = 2, TTI_ERRORICON = 3 };
enum TT_Flags : int32_t {
  TTF_IDISHWND = 1,
  TTF_CENTERTIP = 2,
  TTF_RTLREADING = 4,
  TTF_SUBCLASS = 16,
  TTF_TRACK = 32,
  TTF_ABSOLUTE = 128,
  TTF_TRANSPARENT = 256,
  TTF_DI_SETITEM = -32768,
};
enum TT_Timing : int32_t { TTDT_AUTOMATIC = 0, TTDT_RESHOW = 1, TTDT_AUTOPOP = 2, TTDT_INITIAL = 3 };

// Left, top, right and bottom in pixels (right and bottom exclusive).
struct RECT {
  int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
};

class OSTRAKIT_API zkToolTip : public zkObject {
 public:
  zkToolTip();
  ~zkToolTip() override;

  // The text of callback tool ID, asked for each time its tip is about to show (empty on entry).
  std::function<void(int32_t ID, std::string& TTText)> NeedText;
  // The tip of tool ID was hidden.
  std::function<void(int32_t ID)> POP;
  // The tip of tool ID is about to show; a ReturnCode left non-zero means the owner has placed
  // the tip itself (it is then shown where it was).
  std::function<void(int32_t ID, int32_t& ReturnCode)> SHOW;

  // Makes the tip window with the style (TT_STYLE bits; TTS_BALLOON gives rounded corners). A
  // second call changes nothing.
  void Init(int32_t Style = TTS_ALWAYSTIP);

  // TTDT_INITIAL: rest time before a tip shows (500 at first); TTDT_AUTOPOP: how long it stays
  // (5000); TTDT_RESHOW: the rest time when moving from one tool to the next (100);
  // TTDT_AUTOMATIC sets the three from one time (t, 10 t, t / 5). A negative time restores the
  // default.
  void DelayTime(int32_t DTType, int32_t time);
  int32_t DelayTime(int32_t DTType) const;

  // Adds a tool with a fixed text, or one whose text comes from NeedText. fl: TT_Flags (kept;
  // TTF_CENTERTIP centres the tip under the rectangle). False before Init.
  bool AddTTRect(QWidget* hwnd, int32_t Left, int32_t Top, int32_t Right, int32_t Bottom,
                 const std::string& TTText, int32_t fl = TTF_ABSOLUTE, int32_t ID = 0);
  bool AddTTRectCB(QWidget* hwnd, int32_t Left, int32_t Top, int32_t Right, int32_t Bottom,
                   int32_t fl = TTF_ABSOLUTE, int32_t ID = 0);
  // Number of tools.
  int32_t Count() const;
  // Deletes every tool with the identifier (whatever its owner). Answers False, as the system's
  // message does.
  bool DeleteTT(int32_t ID);
  // A new rectangle for every tool with the identifier / for the tool (hwnd, ID). SetNewTTPos
  // answers False, as the system's message does.
  bool SetNewTTPos(int32_t ID, int32_t Left, int32_t Top, int32_t Right, int32_t Bottom);
  void newToolRect(const RECT& ToolRect, QWidget* hwnd, int32_t ID);
  // -1 when the tool (hwnd, ID) exists, else 0.
  int32_t BubbleSize(QWidget* hwnd, int32_t ID) const;
  // The identifier of the first tool of hwnd whose rectangle holds the point, 0 when none.
  int32_t HitTest(int32_t xPos, int32_t yPos, QWidget* hwnd) const;
  // Turns a text rectangle into the tip window's rectangle (fLarger) or back, in place.
  bool AdjustRect(bool fLarger, RECT& rectOut) const;
  // Shows (Activate) the tip of the tool at the track position at once, or hides it.
  bool SetTrackActivate(bool Activate, QWidget* hwnd, int32_t ID);
  // Moves a tracked tip to the screen position.
  bool SetTrackPosition(int32_t ScreenXPos, int32_t ScreenYPos);
  // Shows the tool's current text again when its tip is up, placed at the pointer's present
  // place (unless the SHOW handler placed it). Answers False, as the system's message does.
  bool Update();
  // A bold title line above the text (empty: none); the icon is kept.
  bool SetTitle(const std::string& Titel, int32_t Icon);
  // The text of the tool (hwnd, ID): a fixed text, or a callback tool's last text. Putting a text
  // makes the tool one of fixed text: NeedText is no longer asked for it; a tip of the tool that
  // shows takes the text as Update does.
  std::string Text(int32_t ID, QWidget* hwnd) const;
  void Text(int32_t ID, QWidget* hwnd, const std::string& text);
  // Margins of the text inside the tip window (pixels, negative counts as 0 when drawn).
  void GetMargin(int32_t& TopText, int32_t& LeftText, int32_t& BottomText, int32_t& RightText) const;
  void SetMargin(int32_t TopText, int32_t LeftText, int32_t BottomText, int32_t RightText);
  int32_t BackColor() const;
  void BackColor(int32_t color);
  int32_t FontColor() const;
  void FontColor(int32_t color);
  // Widest tip in pixels before the text wraps; -1 (the start) for no limit.
  int32_t MaxTipWidth() const;
  void MaxTipWidth(int32_t width);
  // The tip window; null before Init.
  QWidget* hwnd() const;
  // Tips on (true) or off; on from Init, false before it.
  bool Enabled() const { return enabled_; }
  void Enabled(bool v);

 private:
  struct Impl;
  std::unique_ptr<Impl> d_;
  bool enabled_ = false;
};
