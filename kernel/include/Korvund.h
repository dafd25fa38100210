#pragma once
// The kernel library's common ground: the export markers and the element type code of data
// objects and user data items.
#include <cstdint>

#include "Grundel.h"

#define KORVUND_API __attribute__((visibility("default")))
#define KORVUND_C extern "C" KORVUND_API

// Element type of data objects and user data items: 0 byte, 1 short, 2 long, 3 float, 4 double,
// 5 text (one byte per character). -1 marks an object or item without type.
using zkDataTypes = int32_t;
constexpr zkDataTypes zkNoDataType = -1;
constexpr zkDataTypes zkTextDataType = 5;

// Bytes per element: 1, 2, 4, 4, 8 and 1 for the codes 0 to 5, 0 for any other code. A
// non-negative code with the bit 0x400 set counts as a byte.
constexpr int32_t zkDataTypeSize(zkDataTypes type) {
  if (type >= 0 && (type & 0x400) != 0) return 1;
  return type == zkTextDataType ? 1 : zkTypeSize(type);
}
