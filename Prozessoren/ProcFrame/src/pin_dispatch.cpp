#include "zkPinDispatch.h"

#include "zkInterface.h"

namespace zk {

int32_t readPinType(zkPinSide side, int number) {
  zkInterface::zkSetPin(number);
  return side == zkPinSide::Input ? zkPin::zkGetIPinType() : zkPin::zkGetOPinType();
}

}  // namespace zk
