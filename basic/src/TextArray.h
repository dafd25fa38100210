#pragma once
// Text arrays (one-dimensional byte arrays holding a text and its NUL) as the string class and the
// plain entry points write and read them.
#include <cstddef>
#include <cstdint>

#include "Grundel.h"

namespace grundel {

// Writes the n bytes of text and a NUL into the text array *a, preceded by CR LF when separator
// is set. A null *a is created with the elements needed. An existing array must be a
// one-dimensional byte array ("Bitte überprüfen Sie Ihre Daten!" otherwise); when appending, the
// text goes in place of its last element (the old terminator; at 0 for an empty array), else at
// 0, and the array is resized to end behind the new NUL, lower bound 0.
// Returns 1, or 0 when a step fails (the zkKnlEx is caught and deleted).
int writeTextArray(SAFEARRAY** a, const char* text, size_t n, bool append, bool separator);

// Bytes of a locked array's data up to the first NUL, or all of them when there is none.
size_t textArrayLength(SAFEARRAY* sa, const void* data);

}  // namespace grundel
