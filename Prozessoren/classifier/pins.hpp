#pragma once
// The pin layout of the trainers and recalls: inputs 1 and 2 (features and classes, or features
// and weights) and output 1, each BYTE, LONG, float or double. Short is refused although the
// records' TypeMask 0x1f offers it; the pins are read input 1, input 2, output 1, and the first
// refused one ends the call with "Der am <n>. Input-Pin anliegende Datentyp wird vom Prozessor
// nicht unterstützt." ("Output-Pin" for the output).
#include "zkPinDispatch.h"

namespace classifier {

using TwoInOnePins = zk::Pins<zk::In<0, zk::NoShort>, zk::In<1, zk::NoShort>, zk::Out<0, zk::NoShort>>;

}  // namespace classifier
