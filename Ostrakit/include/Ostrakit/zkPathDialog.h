#pragma once
// zkPathDialog (ProgID "Ostrakit.zkPathDialog"): a modal dialog in which the user chooses a
// folder from a volume list and a folder list, or types its path.
//
//   zkPathDialog dlg;
//   dlg.Caption("Datenverzeichnis");
//   dlg.InitDir(current);
//   dlg.MustExist = true;
//   dlg.SHOW();
//   if (!dlg.Path.empty()) use(dlg.Path);   // the folder, ending in "/"
//
// The dialog's form exists once for the whole library: its caption and start folder are shared
// by every dialog object (what one object sets is what the next SHOW of any object shows).
//
// On OK the typed text must resolve to a folder path (a path containing a separator, relative
// paths taken from the folder shown in the list, on a readable volume); otherwise a warning
// (numbered texts 2031, 2041, after 2021 "Das Verzeichnis existiert nicht!" when MustExist) keeps
// the dialog open. A folder that does not exist is created after the question of texts 1801 and
// 1901 when MakeDir is set and the user answers Yes (one level; when that fails the system's
// error text is shown and the dialog stays open); without MakeDir, or when the user answers No,
// the dialog stays open with text 2021. So Path never names a folder that does not exist. Cancel
// and the close box leave Path unchanged.
//
// While the dialog is open the process's current folder follows the folder list (so typed
// relative paths resolve there); SHOW restores the caller's current folder when it returns.
//
// Messages go through plat::messageBox. SHOW needs a QApplication; in a program without one it
// makes one for the call (plat::qt::DialogSession) and leaves nothing behind.
#include <cstdint>
#include <optional>
#include <string>

#include "Ostrakit/Ostrakit.h"

class OSTRAKIT_API zkPathDialog : public zkObject {
 public:
  bool MustExist = false;
  bool MakeDir = false;
  // The chosen folder after SHOW; kept unchanged when the user cancels.
  std::string Path;

  // Shows the dialog modally and sets Path from it.
  void SHOW();
  // The dialog's title, also the title of its message boxes ("Zielverzeichnis" at first).
  std::string Caption() const;
  void Caption(const std::string& caption);
  // The start folder; setting it shows that folder in the lists (or, when it does not exist, its
  // volume's root, or when that cannot be read the root of the library's volume).
  std::string InitDir() const;
  void InitDir(const std::string& folder);
  // One value for the whole library, kept and read back; it selects nothing.
  int32_t Language() const;
  void Language(int32_t language);
};

// Path helpers of the dialog's form.
namespace ostrakit {
// The text up to its first NUL character (all of it when it has none): the path the system takes.
OSTRAKIT_API std::string StripTerminator(const std::string& text);
// The share of a network path ("//server/share" of "//server/share/folder"; "\\" counts as "/"):
// nothing unless the path begins with two separators and a separator follows the server's name;
// the whole path when nothing follows the share.
OSTRAKIT_API std::optional<std::string> GetUNCShareName(const std::string& path);
}  // namespace ostrakit
