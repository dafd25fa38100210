#pragma once
// Conversions between values and element types, as the run time makes them.
#include "Ostrakit/Ostrakit.h"
#include "Ostrakit/zkValue.h"

namespace ostrakit {

// A value converted to an element type of zkArray (errors 6 and 13).
template <class T>
T convertValue(const zkValue& v);

}  // namespace ostrakit
