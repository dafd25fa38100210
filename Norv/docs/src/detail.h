#pragma once
// Small helpers shared by the document windows and dialogs of this module.
#include <cctype>
#include <string>

#include "engine/unexpected_error.h"

namespace docs::detail {

// The text with its ASCII letters in lower or upper case (names and prefixes compared without
// regard to case).
inline std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}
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
