#pragma once
// Small helpers shared by the document windows and dialogs of this module.
#include <cctype>
#include <string>

#include <QString>

#include "Ostrakit/zkFile.h"
#include "engine/texts.h"
#include "engine/unexpected_error.h"
#include "platform/messagebox.h"

namespace docs::detail {

// The text case-folded over all of Unicode ("Über" and "über" alike), for names and parts of
// names compared without regard to case; independent of the user's locale.
inline std::string lower(const std::string& s) { return QString::fromStdString(s).toCaseFolded().toStdString(); }

// The text with its ASCII letters in upper case.
inline std::string upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// Runs a handler of a form and reports its failure in the common error report, naming
// "<form>::<procedure>"; the state reached before the failure stays.
template <class F>
void trap(const char* form, const char* procedure, F&& f) {
  try {
    f();
  } catch (...) {
    const engine::ErrorInfo e = engine::CurrentError();
    engine::ShowUnexpectedError(e.description, e.number, std::string(form) + "::" + procedure);
  }
}

// A file name whose kind the window does not write: one plain message, under the program's
// caption, that names the file and the kinds the window writes.
inline void ShowKindRefused(const std::string& text) {
  plat::messageBox(text, engine::GetResString(engine::kTxtProgramCaption), plat::MB_OK | plat::MB_ICONERROR);
}

// A user's file that the system did not let a window write is no fault of the program: one plain
// message, under the program's caption, that names the file and the cause (the system's error
// number).
inline void ShowWriteFailure(const std::string& path, int cause) {
  plat::messageBox(zkFile().WriteFailure(path, cause), engine::GetResString(engine::kTxtProgramCaption),
                   plat::MB_OK | plat::MB_ICONHAND);
}

}  // namespace docs::detail
