#pragma once
// Pins of the placeholder processors that check their element types.
#include "zkPinDispatch.h"

namespace fundor {

// "O -> R" accepts double data on its input and its three outputs (the records admit byte and
// long as well; the processor refuses them).
using OToRPins = zk::Pins<zk::In<0, zk::DoubleOnly>, zk::Out<0, zk::DoubleOnly>,
                          zk::Out<1, zk::DoubleOnly>, zk::Out<2, zk::DoubleOnly>>;

}  // namespace fundor
