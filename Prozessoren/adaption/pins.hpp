#pragma once
// The element types both processors of adaption serve.
#include "zkPinDispatch.h"

namespace adaption {

// Input and output BYTE, LONG, float or double; the input is read first, and a refused input
// leaves the output unread.
using ImagePins = zk::Pins<zk::In<0, zk::NoShort>, zk::Out<0, zk::NoShort>>;

}  // namespace adaption
