#pragma once
// Sizes and colours of the screen, the current printer and the desktop, and the size of a bitmap.
//
// zkScreen, zkPrinter and zkBitmap are global classes (call them on an instance of your own;
// they keep no state). zkSystemMetrics and zkSystemColors are made by the programs.
//
// Units: twips are 1440 per inch. The screen's twips per pixel are 1440 / the primary screen's
// logical dots per inch (15 at 96). Results are 32-bit: the 16-bit results of the system overflow
// on today's screens (2185 pixels at 15 twips per pixel are more than 32767 twips).
//
// Everything but zkBitmap and zkSystemColors needs the program's QApplication; a program without
// one (the engine, a processor run from a script) gets error 5 "keine Bildschirmanzeige" from
// these members. zkSystemColors falls back to the colours of a light desktop (zkAPI::GetSysColor).
#include <QImage>
#include <QPaintDevice>
#include <QPrinter>
#include <QRect>
#include <cstdint>
#include <string>

#include "Ostrakit/Ostrakit.h"

namespace ostrakit {
// The run time's current printer, made on first use (a high-resolution QPrinter on the system's
// default printer). Set its output file and format to print into a PDF file.
OSTRAKIT_API QPrinter& CurrentPrinter();
// True when the printer can print: a printer of the system, or an output file to print into.
// Without either, painting on it fails and leaves it unusable even for a file set up later, so
// callers ask first.
OSTRAKIT_API bool CanPrint(const QPrinter& printer);
// Where a picture of `shown` screen pixels goes on a printed page so that it comes out at about
// its size on screen: its pixels are stretched by the printer's resolution over the screen's
// (logical dots per inch of `printer` and `screen`), its top-left corner at `room`'s. A picture
// that would reach beyond `room` (printer pixels: the page less its margins) is reduced in
// proportion to fit it. Empty when `shown` or `room` is.
OSTRAKIT_API QRect PrintedAtScreenSize(const QSize& shown, const QPaintDevice& screen,
                                       const QPaintDevice& printer, const QRect& room);
// The screen's twips per pixel in single precision (15 at 96 dots per inch); error 5 without a
// QApplication.
OSTRAKIT_API float TwipsPerPixelX();
OSTRAKIT_API float TwipsPerPixelY();
}  // namespace ostrakit

class OSTRAKIT_API zkScreen : public zkObject {
 public:
  // Twips per screen pixel, rounded (halves to even).
  int32_t TwipsPerPixelX() const;
  int32_t TwipsPerPixelY() const;
  // The primary screen's size in twips (pixels x the single-precision twips per pixel, rounded),
  // and in pixels (twips / twips per pixel, rounded).
  int32_t HeightTwips() const;
  int32_t HeightPixel() const;
  int32_t WidthTwips() const;
  int32_t WidthPixel() const;
  // The font families of the system, sorted; the name of family i (from 0), empty outside.
  std::string Fonts(int16_t i) const;
  int32_t FontCount() const;
  // Twips to pixels: x / the single-precision twips per pixel.
  float TwipX(float x) const;
  float TwipY(float y) const;
};

// The current printer (ostrakit::CurrentPrinter). Without a printer (no print system and no
// output file) every member raises error 482 "Druckerfehler".
class OSTRAKIT_API zkPrinter : public zkObject {
 public:
  // Twips per printer pixel: 1440 / the printer's resolution, rounded.
  int32_t TwipsPerPixelX() const;
  int32_t TwipsPerPixelY() const;
  // The whole page in twips.
  int32_t Height() const;
  int32_t Width() const;
  // The printer's fonts are the system's fonts (as zkScreen).
  std::string Fonts(int16_t i) const;
  int32_t FontCount() const;
  // The printer's name; for output into a file, the file's path.
  std::string DeviceName() const;
};

// System metrics, in pixels (a new object, ScaleMode 3) or in twips (ScaleMode 1). The desktop's
// metrics come from Qt's screen and style, by this fixed mapping (index: value in pixels):
//   0, 1 (ScreenX, ScreenY): the primary screen's size
//   2, 3, 20, 21 (ScrollXV, ScrollYH, ScrollYV, ScrollXH), 9, 10 (ThumbYV, ThumbXH):
//        the style's scroll-bar extent (PM_ScrollBarExtent)
//   4 (CaptionY): the style's title-bar height (PM_TitleBarHeight)
//   5, 6 (BorderX, BorderY): 1
//   7, 8 (DlgFrameX/Y = FixedFrameX/Y): the style's frame width (PM_DefaultFrameWidth)
//   11, 12 (IconX, IconY): the style's large icon size (PM_LargeIconSize)
//   13, 14 (CursorX, CursorY): 32
//   15 (MenuY): the menu bar font's height + 2 x (PM_MenuBarVMargin + PM_MenuBarPanelWidth) + 8
//   16, 17 (FullScreenX, FullScreenY): the screen's available area, its height less CaptionY
//   18 (KanjiWindowY), 22 (DebugF), 41 (PenWindows), 42 (DbcEnabled): 0
//   19 (MousePresent): 1;  43 (MouseButtons): 3
//   28, 29 (MinX, MinY) = 34, 35 (MinTrackX, MinTrackY): 4 x CaptionY by CaptionY + 2 x FrameY
//   30, 31 (SizeX, SizeY): the style's title-bar button size (PM_TitleBarButtonSize)
//   32, 33 (FrameX/Y = SizeFrameX/Y): the style's sub-window frame width
//   36, 37 (DoubleClkX, DoubleClkY): the style hints' double-click distance x 2
//   38, 39 (IconSpacingX, IconSpacingY): 75 pixels at 96 dots per inch, scaled with the screen
//   40 (MenuDropAlignment): 1 for a right-to-left layout, else 0
//   76 (Metrics): the left edge of the virtual desktop
// Other indexes give 0.
class OSTRAKIT_API zkSystemMetrics : public zkObject {
 public:
  // 1 twips (the factors become the twips per pixel), 3 pixels (factors 1). Any other value
  // raises vbObjectError + 1 with text 10012 ("Eigenschaft wird nicht unterstützt!") and keeps
  // the factors.
  void ScaleMode(int32_t mode);
  // The last accepted scale mode (3 for a new object).
  int32_t ScaleMode() const { return scaleMode_; }
  // The raw metric of the mapping above, in pixels.
  static int32_t GetSystemMetrics(int32_t index);

  int32_t ScreenX() const { return x(0); }
  int32_t ScreenY() const { return y(1); }
  int32_t ScrollXH() const { return x(21); }
  int32_t ScrollYV() const { return y(20); }
  int32_t ScrollXV() const { return x(2); }
  int32_t ScrollYH() const { return y(3); }
  int32_t CaptionY() const { return y(4); }
  int32_t BorderX() const { return x(5); }
  int32_t BorderY() const { return y(6); }
  int32_t DlgFrameX() const { return x(7); }
  int32_t DlgFrameY() const { return y(8); }
  int32_t ThumbYV() const { return y(9); }
  int32_t ThumbXH() const { return x(10); }
  int32_t IconX() const { return x(11); }
  int32_t IconY() const { return y(12); }
  int32_t CursorX() const { return x(13); }
  int32_t CursorY() const { return y(14); }
  int32_t MenuY() const { return y(15); }
  int32_t FullScreenX() const { return x(16); }
  int32_t FullScreenY() const { return y(17); }
  int32_t KanjiWindowY() const { return y(18); }
  int32_t MousePresent() const { return GetSystemMetrics(19); }
  int32_t DebugF() const { return GetSystemMetrics(22); }
  int32_t MinX() const { return x(28); }
  int32_t MinY() const { return y(29); }
  int32_t SizeX() const { return x(30); }
  int32_t SizeY() const { return y(31); }
  int32_t FrameX() const { return x(32); }
  int32_t FrameY() const { return y(33); }
  int32_t MinTrackX() const { return x(34); }
  int32_t MinTrackY() const { return y(35); }
  int32_t DoubleClkX() const { return x(36); }
  int32_t DoubleClkY() const { return y(37); }
  int32_t IconSpacingX() const { return x(38); }
  int32_t IconSpacingY() const { return y(39); }
  int32_t MenuDropAlignment() const { return GetSystemMetrics(40); }
  int32_t PenWindows() const { return GetSystemMetrics(41); }
  int32_t DbcEnabled() const { return GetSystemMetrics(42); }
  int32_t MouseButtons() const { return GetSystemMetrics(43); }
  int32_t Metrics() const { return GetSystemMetrics(76); }
  int32_t SizeFrameX() const { return x(32); }
  int32_t SizeFrameY() const { return y(33); }
  int32_t FixedFrameX() const { return x(7); }
  int32_t FixedFrameY() const { return y(8); }

 private:
  // The metric times the factor; a product beyond 32 bits raises error 6.
  int32_t x(int32_t index) const;
  int32_t y(int32_t index) const;

  int32_t factorX_ = 1;
  int32_t factorY_ = 1;
  int32_t scaleMode_ = 3;
};

// System colours as RGB values (red in the lowest byte), from the application's palette by this
// mapping (index: palette role, active group unless marked):
//   0 ScrollBar: Midlight; 1 BackGround (desktop): the light desktop's colour;
//   2 CaptionActive: Highlight; 3 CaptionInactive: Highlight (disabled, so it differs from an
//   active caption);
//   4 Menu: Window; 5 Window: Base; 6 WindowFrame: Shadow; 7 MenuText: WindowText;
//   8 WindowText: Text; 9 CaptionText: HighlightedText; 10 BorderActive, 11 BorderInactive:
//   Button; 12 AppWorkspace: Dark; 13 HighLight: Highlight; 14 HighLightText: HighlightedText;
//   15 BtnFace: Button; 16 BtnShadow: Dark; 17 GrayText: Text (disabled); 18 BtnText:
//   ButtonText; 19 CaptionTextInactive: HighlightedText (disabled); 20 BtnHighLight: Light.
// Without a QApplication the light desktop's colours of zkAPI::GetSysColor serve.
class OSTRAKIT_API zkSystemColors : public zkObject {
 public:
  // The colour of a system colour index (0 for an unknown one).
  static int32_t GetSysColor(int32_t index);
  // An OLE colour as RGB: 0x80000000 + index is the system colour of that index; other values
  // are RGB already (their high byte dropped).
  static int32_t TranslateColor(uint32_t oleColor);

  int32_t ScrollBar() const { return GetSysColor(0); }
  int32_t BackGround() const { return GetSysColor(1); }
  int32_t CaptionActive() const { return GetSysColor(2); }
  int32_t CaptionInactive() const { return GetSysColor(3); }
  int32_t Menu() const { return GetSysColor(4); }
  int32_t Window() const { return GetSysColor(5); }
  int32_t WindowFrame() const { return GetSysColor(6); }
  int32_t MenuText() const { return GetSysColor(7); }
  int32_t WindowText() const { return GetSysColor(8); }
  int32_t CaptionText() const { return GetSysColor(9); }
  int32_t BorderActive() const { return GetSysColor(10); }
  int32_t BorderInactive() const { return GetSysColor(11); }
  int32_t AppWorkspace() const { return GetSysColor(12); }
  int32_t HighLight() const { return GetSysColor(13); }
  int32_t HighLightText() const { return GetSysColor(14); }
  int32_t BtnFace() const { return GetSysColor(15); }
  int32_t BtnShadow() const { return GetSysColor(16); }
  int32_t BtnText() const { return GetSysColor(18); }
  int32_t GrayText() const { return GetSysColor(17); }
  int32_t CaptionTextInactive() const { return GetSysColor(19); }
  int32_t BtnHighLight() const { return GetSysColor(20); }
};

class OSTRAKIT_API zkBitmap : public zkObject {
 public:
  // The picture's width and height in pixels; a null picture leaves both unchanged.
  void GetBitmapSize(const QImage& hBitmap, int32_t& dX, int32_t& dY) const;
  // The 32-bit width and height of the bitmap file's information header (file offsets 18 and 22;
  // a top-down bitmap gives a negative height). The type mark is not tested. False, and dX and
  // dY unchanged, when the file cannot be read that far.
  bool GetBitmapSizeS(const std::string& sBitmapFile, int32_t& dX, int32_t& dY) const;
};
