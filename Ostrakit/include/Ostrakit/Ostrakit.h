#pragma once
// The object library's common ground: the export marker, the base of its creatable classes, the
// factory that makes them by ProgID, and the error numbers its classes raise.
//
// Errors. Every failure that leaves a member of the library is a plat::AutomationError (number,
// source, description). Numbers below 65536 are the run time's numbers (6 overflow, 9 index out
// of range, 13 type mismatch, ...); the library's own numbers are plat::vbObjectError + n. The
// source is "Ostrakit" unless a member documents another one.
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>

#include "platform/automation_error.h"
#include "platform/numeric.h"

#define OSTRAKIT_API __attribute__((visibility("default")))

// Base of every class that can be made by ProgID. Callers that create by ProgID cast the object
// to the class they expect (dynamic_cast).
class OSTRAKIT_API zkObject {
 public:
  virtual ~zkObject();
};

namespace ostrakit {

// The source of the library's automation errors.
inline constexpr const char* kErrorSource = "Ostrakit";

// Run-time error numbers the library raises (their descriptions are German, see runtimeError).
enum RuntimeError : int32_t {
  errInvalidCall = 5,       // "Ungültiger Prozeduraufruf oder ungültiges Argument"
  errOverflow = 6,          // "Überlauf"
  errOutOfMemory = 7,       // "Nicht genügend Speicher"
  errSubscript = 9,         // "Index außerhalb des gültigen Bereichs"
  errTypeMismatch = 13,     // "Typen unverträglich"
  errOutOfStack = 28,       // "Nicht genügend Stapelspeicher"
  errFileNotFound = 53,     // "Datei nicht gefunden"
  errReadPastEnd = 62,      // "Einlesen hinter Dateiende"
  errPathFileAccess = 75,   // "Fehler beim Zugriff auf Pfad/Datei"
  errPathNotFound = 76,     // "Pfad nicht gefunden"
  errBadFileFormat = 321,   // "Ungültiges Dateiformat"
  errDuplicateKey = 457,    // "Dieser Schlüssel ist bereits einem Element dieser Auflistung zugeordnet"
  errPrinter = 482,         // "Druckerfehler"
};

// The German description of a run-time error number (empty for numbers not listed above).
OSTRAKIT_API std::string runtimeErrorText(int32_t number);

// Throws plat::AutomationError(number, "Ostrakit", runtimeErrorText(number) [+ ": " + detail]).
[[noreturn]] OSTRAKIT_API void raiseRuntimeError(int32_t number, std::string_view detail = {});

// A number rounded to the integer type I as the run time's CInt and CLng round it: to the
// nearest integer, halves to even. NaN, the infinities and results outside I's range raise
// error 6 (overflow).
template <class I>
I roundToInteger(double d) {
  const double r = plat::roundHalfEven(d);
  if (!(r >= static_cast<double>(std::numeric_limits<I>::min()) &&
        r <= static_cast<double>(std::numeric_limits<I>::max())))
    raiseRuntimeError(errOverflow);
  return static_cast<I>(r);
}

// A new object of the class named by the ProgID ("Ostrakit.zkCommon", "Ostrakit.zkFile_zkb",
// ...; letters compared without regard to case), or null for an unknown ProgID. The creatable
// classes: zkCommon, zkAPI, zkFile, zkSave, zkMath, zkTavo, zkSharedMemory, zkIniFile,
// zkIniSection, zkIniSections, zkIniParameter, zkIniParameters, zkFile_zkb, CFileInfoHeader,
// CFileZKBHeader, CFile_sNames, zkFile_Nif, and on the Qt side zkScreen, zkPrinter,
// zkSystemMetrics, zkSystemColors, zkBitmap, zkForm, zkToolTip, zkPathDialog, zkWindowProc
// (making one creates no window).
OSTRAKIT_API std::unique_ptr<zkObject> CreateObject(std::string_view progId);

}  // namespace ostrakit
