#pragma once
// "Extrakt Mult": cutting pictures into a grid of tiles (the grid: tiling_grid.hpp; a tile is
// copied as a region: region.hpp).
#include "zkPinDispatch.h"

namespace feldrun {

// Picture input BYTE, LONG, float or double; class mask BYTE or double; picture output BYTE,
// LONG, float or double; class output BYTE, LONG or double. Read in this order, the optional
// pins whether connected or not.
using ExtractMultPins = zk::Pins<zk::In<0, zk::NoShort>, zk::In<1, zkTypeSet<BYTE, double>>, zk::Out<0, zk::NoShort>,
                                 zk::Out<1, zkTypeSet<BYTE, LONG, double>>>;

}  // namespace feldrun
