#pragma once
// Element-type conversion of a whole stream: every matrix of input pin 0 into a matrix of the
// same shape, name and user data in output pin 0's element type, element by element with the
// plain conversions of zkConvert.h (integers keep their low bits, floating values are truncated
// toward zero first, nothing is clamped).
#include "zkPinDispatch.h"

namespace fundor {

// All 25 pairs of the numeric types.
using ConvertPins = zk::Pins<zk::In<0, zk::AllNumeric>, zk::Out<0, zk::AllNumeric>>;

}  // namespace fundor
