#pragma once
// The table's storage: one entry per number, ascending.
#include <cstddef>
#include <cstdint>

namespace texts::detail {

struct Entry {
  int32_t number;
  const char* german;
  const char* english;
};

extern const Entry kTable[];
extern const size_t kTableSize;

}  // namespace texts::detail
