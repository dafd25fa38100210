// The compute export of "Morphkernel" and its dispatcher.
#include "structuring_element.hpp"

#include "zkInterface.h"
#include "zkProcExports.h"

namespace tarnel {

namespace {

// Matrix 0 of output pin 0: the cropped square, one plane, with no name or user data.
template <class T>
void Tarnel() {
  const GridCells cells = zkGetCells();
  const int32_t half = structuringElementHalf(cells);
  zkMInfo info;
  info.x = 2 * half + 1;
  info.y = info.x;
  info.planes = 1;
  zkInterface::zkSetPin(0);
  zkInterface::zkSetMatrix(0);
  cropStructuringElement(cells, half, zkInterface::zkGetOView<T>(&info));
}

}  // namespace

}  // namespace tarnel

// Output 0 BYTE, LONG, float or double; the type is checked before any parameter is read.
ZK_EXPORT_UNDERSCORED(TarnelFkt) {
  tarnel::StructuringElementPins::dispatch([](auto out) { tarnel::Tarnel<zk::TypeOf<decltype(out)>>(); });
  return 1;
}
