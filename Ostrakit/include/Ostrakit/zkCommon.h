#pragma once
// zkCommon, the programs' application-wide service class: message formatting with numbered
// placeholders, the program settings, array, sort and bit helpers, text and byte-array
// conversions. Also the library's numbered texts (MCommon) and shared error helpers (MErrors).
//
// Texts are UTF-8. Byte texts (byte arrays) hold Windows-1252 bytes, one per character.
// Numbers turned into text, and texts read as numbers, use the user's number format, which
// follows the library's language: decimal comma (thousands point) in German, decimal point
// (thousands comma) in English.
#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "Ostrakit/Ostrakit.h"
class QFont;
class QPaintDevice;
class QPicture;
#include "Ostrakit/zkCollection.h"
#include "Ostrakit/zkMath.h"
#include "Ostrakit/zkValue.h"

namespace MCommon {

// The numbered text in the library's current language (0 German until OstrakitInit sets 1,
// English); the empty text for a number the table does not hold. Never raises.
OSTRAKIT_API std::string GetLangStr(int32_t number);

}  // namespace MCommon

namespace MErrors {

// Modal error box (critical icon, OK) captioned with text 10001, its text made of text 10002,
// `text` and text 10003 ("Fehler " + text + ". Bitte informieren Sie den Hersteller!").
OSTRAKIT_API void ShowErrorBox(const std::string& text);
// Throws plat::AutomationError(vbObjectError + 29000 + code, "Ostrakit.Windows",
// WindowsErrorText(code)). The codes are the system error codes of the Windows numbering
// (2 file not found, 5 access denied, 160 bad arguments, ...); see errnoToWindowsError.
[[noreturn]] OSTRAKIT_API void RaiseWindowsError(int32_t code);
// A German description of a system error code; the empty text for an unknown code.
OSTRAKIT_API std::string WindowsErrorText(int32_t code);
// n with the bits of vbObjectError set.
OSTRAKIT_API int32_t ObjectErrorNumber(int32_t n);
// The system error code (Windows numbering) that stands for a POSIX errno value.
OSTRAKIT_API int32_t errnoToWindowsError(int err);

}  // namespace MErrors

namespace MDebug {
// A debugging aid of the library's own that does nothing in the delivered library.
inline void DebugAssert(bool /*condition*/, std::string_view /*text*/) {}
}  // namespace MDebug

// An object that answers its name; ObjTest asks it.
class OSTRAKIT_API zkNamedObject {
 public:
  virtual ~zkNamedObject();
  virtual std::string Name() const = 0;
};

// Rows of the result of zkCommon::MinMax.
enum zkMinMax : int32_t { MINI = 0, MAXI = 1 };

class OSTRAKIT_API zkCommon : public zkObject {
 public:
  // --- Message formatting ---------------------------------------------------------------------
  // Replaces, without regard to case, "|a" by a double quote, "|t" by a tab, "|r" by CR and "|n"
  // by CR LF, then "|1", "|2", ... by the values in order, each one on the result before. A
  // placeholder followed by a further digit is a longer one ("|10" is not "|1" and a 0): the
  // tenth to nineteenth values fill "|10" to "|19". A placeholder without a value stays. A value
  // that cannot become text (an array) raises error 13.
  std::string InsertValues(std::string_view sString, std::span<const zkValue> vReplacements) const;
  template <class... A>
  std::string Insert(std::string_view sString, const A&... values) const {
    const zkValue list[] = {zkValue(), zkValue(values)...};
    return InsertValues(sString, std::span<const zkValue>(list + 1, sizeof...(A)));
  }
  template <class... A>
  std::string Ins(std::string_view sString, const A&... values) const {
    return Insert(sString, values...);
  }
  // The text in double quotes; an empty text gives one double quote.
  std::string Anfü(std::string_view StringNotInQuotationMarks = {}) const;
  std::string Anfue(std::string_view StringNotInQuotationMarks = {}) const {
    return Anfü(StringNotInQuotationMarks);
  }

  // --- Program settings (section "Settings" of application sSection) -------------------------
  // The stored value; Default when it is missing or empty.
  std::string ReadKey(const std::string& sSection, const std::string& sKey,
                      const std::string& Default = {}) const;
  // The stored value tested by containment without regard to case: "True" gives true, else
  // "False" false, else "Wahr" true, else "Falsch" false, else a "1" true, else a "0" false,
  // else fDefault. A missing key reads as the text of fDefault.
  bool ReadKeyF(const std::string& sSection, const std::string& sKey, bool fDefault = false) const;
  // Stores the value. An empty application or key name raises error 5, a store that cannot be
  // written error 75.
  void WriteKey(const std::string& sSection, const std::string& sKey,
                const std::string& sValue) const;
  // Key "Language" (any case) with a number from 0 to 1 (rounded, halves to even) sets the
  // library's language (0 German, 1 English) and gives true; anything else false, no change.
  bool OstrakitInit(std::string_view sKey, const zkValue& val) const;

  // --- Arrays, sorting, extreme values --------------------------------------------------------
  // True when V holds an array with at least one dimension.
  bool BoundTest(const zkValue& V) const;
  // Number of dimensions; 0 for anything that is not a dimensioned array.
  int32_t ArrayDim(const zkValue& vArray) const;
  // Stable ascending sort of a one-dimensional array in place (numbers by value, texts without
  // regard to case, numbers before texts). Error 13 for a value that is no array.
  void Sort(zkValue& x) const;
  // Stable ascending sort of the records of a two-dimensional array in place by the field Col:
  // records are rows (key (r, Col)), or columns with fSortTranposed (key (Col, k)). Fields move
  // unchanged. Error 9 for a Col outside the array, 13 for a value that is no array.
  bool SortSpecial(zkValue& vData, int32_t Col, bool fSortTranposed = false) const;
  // For a two-dimensional array, per row (per column with fTrnsps) the smallest and greatest
  // value: a (0 To 1, 0 To n - 1) array of values, row MINI and row MAXI.
  zkValue MinMax(const zkValue& V, bool fTrnsps = false) const;
  // Extreme values of a one- or two-dimensional array; a value that is no array comes back
  // (AbsMin, AbsMax: its absolute value); three or more dimensions give the empty value.
  zkValue Min(const zkValue& V) const;
  zkValue max(const zkValue& V) const;
  zkValue AbsMin(const zkValue& V) const;
  zkValue AbsMax(const zkValue& V) const;
  // lCount + 1 distinct colours (RGB, red in the lowest byte) in the order a sweep over colour
  // values meets them on the device. This device model shows every colour.
  zkValue GetPaletteColors(int32_t hDC, int32_t lCount) const;
  // The same for a device whose nearest colour to a colour value is nearestColor(value). When
  // the device has fewer distinct colours than asked for, the sweep ends at 0xFFFFFF and the
  // colours found repeat to fill the array.
  zkValue GetPaletteColors(const std::function<int32_t(int32_t)>& nearestColor,
                           int32_t lCount) const;

  // --- Bits and colours ------------------------------------------------------------------------
  // x with bit `Bit` set (Bool) or cleared. Bit 31 or more raises error 6.
  int32_t SetBit(int32_t x, uint8_t Bit, bool Bool) const;
  int32_t SetBit2(int32_t& x, uint8_t Bit, bool Bool) const;
  bool GetBit(int32_t x, uint8_t Bit) const;
  // Colour components of an RGB value; a negative value raises error 6.
  uint8_t GetRed(int32_t Color) const;
  uint8_t GetGreen(int32_t Color) const;
  uint8_t GetBlue(int32_t Color) const;
  // True when obj answers a non-empty name; any failure gives false.
  bool ObjTest(const zkNamedObject* obj) const;

  // --- Texts --------------------------------------------------------------------------------
  // s without the first occurrence of CutString (case ignored); with intSpace >= 0 the blanks
  // around the cut are removed and intSpace blanks put in between.
  std::string StringCut(std::string_view s, std::string_view CutString, int16_t intSpace = 0) const;
  // Tabs and blanks removed at the start / end / both ends; a text of nothing else comes back
  // unchanged.
  std::string zkTrimL(std::string_view s) const;
  std::string zkTrimR(std::string_view s) const;
  std::string zkTrim(std::string_view s) const;
  // True when the text reads as a number in the user's format. When not and fMsgBox, a message
  // box (exclamation, OK, caption sCaption) shows text 10011.
  bool zkIsNumeric(std::string_view s, bool fMsgBox = false, std::string_view sCaption = {}) const;
  // The number at the start of the text, the first comma read as the decimal point (0 when none).
  double StrToNum(std::string_view sStr) const;
  // StrToNum's reading with what it found: the leading number, none when the text starts with
  // none (StrToNum then gives 0).
  std::optional<double> LeadingNumber(std::string_view sStr) const;
  // True for "true", "wahr", "1" and "-1" (letters in any case); else false.
  bool StrToBOOL(std::string_view sStr) const;
  // Appends each run of decimal digits of Str as a text; returns the count of colNumbers.
  int32_t GetNumbersFromStringCol(std::string_view Str, std::vector<std::string>& colNumbers) const;
  // b becomes the byte text of s: its Windows-1252 bytes and a terminating 0. A character the
  // code page lacks raises error 5 naming it, and b stays as it was.
  void BstrToByte(std::string_view s, std::vector<uint8_t>& b) const;
  // The text of a byte text: every byte but the last one read as Windows-1252.
  void ByteToBstr(const std::vector<uint8_t>& b, std::string& s) const;
  std::string ByteToStr(const std::vector<uint8_t>& b) const;
  // The same for an array of numbers; the first element that is no byte value ends the text,
  // the rest of its length stays blanks.
  void ByteToBstrV(const zkValue& V, std::string& s) const;
  std::string ByteToStrV(const zkValue& V) const;

  // --- Collections ----------------------------------------------------------------------------
  // Whether Col has an item for Key: a number is a 1-based position, anything else a key (as
  // text). bolAsObject (read the item as an object reference) makes no difference here.
  template <class T>
  bool ExistsInCol(const zkCollection<T>& Col, const zkValue& Key, bool bolAsObject = false) const {
    (void)bolAsObject;
    if (Key.isNumber()) {
      const double i = std::nearbyint(Key.toDouble());  // positions round as CLng does
      return i >= 1 && i <= Col.Count();
    }
    return Col.Exists(Key.toText());
  }

  // --- Folders --------------------------------------------------------------------------------
  // Deletes every file and subfolder of the folder (the folder stays): a walk for files, then
  // one for folders, each deleted with its content. Hidden entries (dot names) are not touched.
  // A link, to a file or to a folder, is deleted itself; what it leads to stays.
  // An empty name or the root is refused with error 5. With fIgnoreErrors false the first
  // failing deletion ends the work. Returns 0.
  int32_t ClearFolderFiles(const std::string& strFolder, bool fIgnoreErrors = true);

  // --- Processes and libraries -----------------------------------------------------------------
  // Starts the program (a path, or a name looked up on PATH) with the arguments as they are,
  // one each (no command line is split), and returns its process id. A program that cannot be
  // started raises error 53 with the system's reason.
  int32_t Shell(const std::string& program, const std::vector<std::string>& arguments) const;
  // The exit code of a process this program started. With WaitDead the call waits until it ends
  // (a process that is not this program's child raises vbObjectError + 29000 + 6, the invalid
  // handle); without, it lets pending messages through (plat::pumpOneMessage) until it ends, and
  // gives 0 for a process it cannot wait for. A process ended by TerminateProgram gives -24321,
  // one ended by another signal 128 + the signal's number.
  int32_t WaitOnProgram(int32_t idProg, bool WaitDead = false) const;
  // Ends the process (a child of this program) when it is still running. Returns 0.
  int32_t TerminateProgram(int32_t hProg) const;
  // True when the library (path rules of plat::LoadLibrary) loads and exports sFkt. The library is
  // loaded with its own folder as the current folder, which is restored afterwards (error 76 when
  // that folder cannot be entered).
  bool CheckLibFunction(const std::string& sLib, const std::string& sFkt) const;

  // --- Fonts and printing (Qt side: these need the program's QApplication) ----------------------
  // lSizePt x the device's vertical dots per inch / 72, rounded (halves away from zero).
  int32_t ScaleFontSize(const QPaintDevice* hDC, int32_t lSizePt) const;
  // Millimetres per pixel of the device (0 when it reports no size).
  double MMperPixX(const QPaintDevice* hDC) const;
  double MMperPixY(const QPaintDevice* hDC) const;
  // A drawing font for the device from OLEFont: its size rounded to whole points (halves to
  // even) and turned into pixels as ScaleFontSize does, becomes the font's cell height
  // (ostrakit::SetCellHeight); weight,
  // italic, underline, strike-out and family come from OLEFont. lWidth, when not 0, is the
  // average character width in pixels (through the font's stretch); lQuality 3 switches
  // antialiasing off, 4 and 5 on; lPitchAndFamily's family (0x10 roman, 0x20 swiss, 0x30 modern,
  // 0x40 script, 0x50 decorative) becomes the style hint. Qt fonts have no angle: a caller that
  // wants turned text turns its painter by lEscapement / 10 degrees. The precisions are not used.
  QFont CreateFontOLE(const QPaintDevice* hDC, const QFont& OLEFont, int32_t lWidth = 0,
                      int32_t lEscapement = 0, int32_t lOrientation = 0,
                      int32_t lOutputPrecision = 0, int32_t lClipPrecision = 0,
                      int32_t lQuality = 0, int32_t lPitchAndFamily = 0) const;
  // The text shortened to Length pixels in the font. Style 0 (DT_PATH_ELLIPSIS | DT_MODIFYSTRING,
  // 0x14000) keeps the last path element and puts "..." into the middle of a path too wide;
  // DT_END_ELLIPSIS (0x8000) and DT_WORD_ELLIPSIS (0x40000) cut the end; a style with none of the
  // three returns the text unchanged.
  std::string GetShortText(const QFont& lhDc, const std::string& s, int32_t Length,
                           int32_t lStyle = 0) const;
  // Prints one page on the current printer (ostrakit::CurrentPrinter): the caption in Tahoma
  // bold 12 points centred 10 mm above the top margin, the picture below it between the left and
  // right margins, keeping its proportions and ending at the bottom margin at the latest. Margins
  // in millimetres from the paper's edges. Printed as one ostrakit::PrintJob: with nowhere to
  // print error 482 before the printer is touched, a PDF file replaced only whole, a failure
  // raised as the job raises it.
  void PrintEMF(const QPicture& hFile, const std::string& sCaption, int32_t l = 25, int32_t T = 30,
                int32_t r = 25, int32_t b = 30) const;

 private:
  zkMath math_;
};

namespace ostrakit {
// Sizes the font by its cell, the height of a line (ascent plus descent) on the device (the
// screen when null): the largest pixel size whose cell is at most cellHeight pixels (at least 1).
// A pixel size alone gives the em height, a cell about a fifth taller.
OSTRAKIT_API void SetCellHeight(QFont& font, int32_t cellHeight, const QPaintDevice* device = nullptr);
}  // namespace ostrakit
