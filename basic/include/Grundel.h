#pragma once
// The basic library's common ground: the Windows integer aliases, the element type code shared by
// every library, and the export marker.
#include <cstdint>

#include "platform/oleauto.h"

#define GRUNDEL_API __attribute__((visibility("default")))
#define GRUNDEL_C extern "C" GRUNDEL_API

// Windows sizes: a LONG is 4 bytes here too (C++ long is 8 bytes on x86-64 Linux and is never
// used for element data).
using BYTE = uint8_t;
using SHORT = int16_t;
using LONG = int32_t;
using DWORD = uint32_t;
using BOOL = int32_t;
using UINT = uint32_t;

// Element type code: pin types, parameter types and the bits of a type mask use it.
enum zkType : int32_t {
  zkBYTE = 0,     // unsigned 8-bit
  zkSHORT = 1,    // signed 16-bit
  zkLONG = 2,     // signed 32-bit
  zkFLOAT = 3,    // IEEE single
  zkDOUBLE = 4,   // IEEE double
  zkSTRING = 5,   // text
  zkVARIANT = 6,  // automation variant
  zkRECORD = 7,   // record of 24 bytes
};

// Width in bytes of one element of the numeric codes 0 to 4; 0 for any other code.
constexpr int zkTypeSize(int32_t type) {
  switch (type) {
    case zkBYTE: return 1;
    case zkSHORT: return 2;
    case zkLONG: return 4;
    case zkFLOAT: return 4;
    case zkDOUBLE: return 8;
    default: return 0;
  }
}
