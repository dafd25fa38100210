#pragma once
// Text and array checks, the message pump and the folder maker of the basic library.
#include "Grundel.h"

// Static checks; the class has no state.
//
// Number grammar of IsNumeric, IsFloatingPoint and IsFixPoint: blanks and carriage returns at
// both ends are ignored (tabs and line feeds are not). What is left is a number when each of its
// characters is, by the first rule that fits: a digit; the first "."; the first ","; an "e" or
// "E" standing fourth from the end; a "+" or "-" standing first or third from the end. Nothing
// left (an empty text, or only blanks and carriage returns) is a number without a decimal mark.
// A null text counts as the empty text.
class GRUNDEL_API zkCheck {
 public:
  zkCheck() = default;
  ~zkCheck() = default;

  static bool IsNumeric(const char* t);
  // 1 when t is a number holding a "." or a ",", else 0.
  static int IsFloatingPoint(const char* t);
  // 1 when t is a number holding neither "." nor ",", else 0.
  static int IsFixPoint(const char* t);
  // *a is not null.
  static bool IsArray(SAFEARRAY** a);
};

// Lets the program handle one pending message (plat::pumpOneMessage with the remove option;
// callers pass 1, which removes it from the queue).
GRUNDEL_API void DoEvents(unsigned int option);

// Creates the folder path with all missing parents; "\" and "/" both separate. The first element
// of the path is never created: a drive, the root of an absolute path, or the first folder of a
// relative path. New folders get the default permissions. Returns 1 when path exists as a folder
// afterwards, else 0 (also for a path naming a file).
GRUNDEL_API int MakeMultiDirectory(const char* path);
