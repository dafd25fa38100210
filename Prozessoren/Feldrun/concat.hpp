#pragma once
// "Concat Feat", "Concat Obj" and "Concat ExtrMult": joining matrices of two streams, appending
// one stream to another, and laying tiles back together into pictures.
#include "zkPinDispatch.h"

namespace feldrun {

// "Concat Feat" and "Concat Obj": two inputs and the output, BYTE, LONG, float or double each.
using ConcatPins = zk::Pins<zk::In<0, zk::NoShort>, zk::In<1, zk::NoShort>, zk::Out<0, zk::NoShort>>;
// "Concat ExtrMult": the tile input and the picture output.
using ConcatTilesPins = zk::Pins<zk::In<0, zk::NoShort>, zk::Out<0, zk::NoShort>>;

}  // namespace feldrun
