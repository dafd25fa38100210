// A processor library for the chain benchmark: the picture held in memory as the chain's source,
// and an output box that takes the chain's last stream and draws nothing. The benchmark describes
// both processors in its own catalogue and hands the picture over through chainSetPicture.
//   _Bild     writes the picture into one BYTE matrix of output pin 0
//   _Ablage   reads the matrix count of input pin 0 and nothing else
#include <cstring>

#include "zkInterface.h"
#include "zkPlugin.h"

namespace {

const BYTE* gPicture = nullptr;
int32_t gSide = 0;

}  // namespace

ZK_PLUGIN_EXPORT void chainSetPicture(const BYTE* picture, int32_t side) {
  gPicture = picture;
  gSide = side;
}

ZK_PLUGIN_EXPORT int _Bild() {
  zkInterface::zkSetPin(0);
  zkInterface::zkSetMatrix(0);
  zkMInfo info;
  info.planes = 1;
  info.x = gSide;
  info.y = gSide;
  std::memcpy(zkInterface::zkGetOVector(&info), gPicture, static_cast<size_t>(gSide) * static_cast<size_t>(gSide));
  return 1;
}

ZK_PLUGIN_EXPORT int _Ablage() {
  zkInterface::zkSetPin(0);
  zkInterface::zkGetMCount();
  return 1;
}
