#pragma once
// The table's storage: one entry per number, ascending.
#include <cstddef>
#include <cstdint>

#include "texts/texts.h"

namespace texts::detail {

using Entry = TextEntry;

extern const Entry kTable[];
extern const size_t kTableSize;

}  // namespace texts::detail
