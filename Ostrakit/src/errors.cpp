#include <cerrno>
#include <string>

#include "Ostrakit/Ostrakit.h"
#include "Ostrakit/zkCommon.h"
#include "platform/messagebox.h"

zkObject::~zkObject() = default;
zkNamedObject::~zkNamedObject() = default;

namespace ostrakit {

std::string runtimeErrorText(int32_t number) {
  switch (number) {
    case errInvalidCall: return "Ungültiger Prozeduraufruf oder ungültiges Argument";
    case errOverflow: return "Überlauf";
    case errOutOfMemory: return "Nicht genügend Speicher";
    case errSubscript: return "Index außerhalb des gültigen Bereichs";
    case errTypeMismatch: return "Typen unverträglich";
    case errOutOfStack: return "Nicht genügend Stapelspeicher";
    case errFileNotFound: return "Datei nicht gefunden";
    case errReadPastEnd: return "Einlesen hinter Dateiende";
    case errPathFileAccess: return "Fehler beim Zugriff auf Pfad/Datei";
    case errPathNotFound: return "Pfad nicht gefunden";
    case errBadFileFormat: return "Ungültiges Dateiformat";
    case errDuplicateKey:
      return "Dieser Schlüssel ist bereits einem Element dieser Auflistung zugeordnet";
    case errPrinter: return "Druckerfehler";
    default: return {};
  }
}

void raiseRuntimeError(int32_t number, std::string_view detail) {
  std::string text = runtimeErrorText(number);
  if (!detail.empty()) text += ": " + std::string(detail);
  throw plat::AutomationError(number, kErrorSource, text);
}

}  // namespace ostrakit

namespace MErrors {

void ShowErrorBox(const std::string& text) {
  plat::messageBox(MCommon::GetLangStr(10002) + text + MCommon::GetLangStr(10003),
                   MCommon::GetLangStr(10001), plat::MB_OK | plat::MB_ICONHAND);
}

std::string WindowsErrorText(int32_t code) {
  switch (code) {
    case 2: return "Datei nicht gefunden.";
    case 3: return "Pfad nicht gefunden.";
    case 4: return "Zu viele offene Dateien.";
    case 5: return "Zugriff verweigert.";
    case 8: return "Nicht genügend Speicher.";
    case 13: return "Ungültige Daten.";
    case 31: return "Allgemeiner Systemfehler.";
    case 87: return "Ungültiger Parameter.";
    case 112: return "Nicht genügend Speicherplatz.";
    case 122: return "Der Datenbereich ist zu klein.";
    case 160: return "Ungültige Argumente.";
    case 183: return "Der Name ist bereits vorhanden.";
    case 206: return "Der Name ist zu lang.";
    default: return {};
  }
}

void RaiseWindowsError(int32_t code) {
  throw plat::AutomationError(plat::vbObjectError + 29000 + code,
                              std::string(ostrakit::kErrorSource) + ".Windows",
                              WindowsErrorText(code));
}

int32_t ObjectErrorNumber(int32_t n) { return n | plat::vbObjectError; }

int32_t errnoToWindowsError(int err) {
  switch (err) {
    case ENOENT: return 2;
    case ENOTDIR: return 3;
    case EMFILE:
    case ENFILE: return 4;
    case EACCES:
    case EPERM: return 5;
    case ENOMEM: return 8;
    case EINVAL: return 87;
    case ENOSPC: return 112;
    case EEXIST: return 183;
    case ENAMETOOLONG: return 206;
    default: return 31;
  }
}

}  // namespace MErrors
