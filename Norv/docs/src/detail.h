#pragma once
// Small helpers shared by the document windows and dialogs of this module.
#include <cctype>
#include <string>

#include <QString>

#include "engine/unexpected_error.h"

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

}  // namespace docs::detail
