// The compute export of "Lokale Adaption" and its dispatcher.
#include "local_adaption.hpp"

#include "pins.hpp"
#include "zkConvert.h"
#include "zkEx.h"
#include "zkInterface.h"
#include "zkOutputFrame.h"
#include "zkProcExports.h"

namespace adaption {

namespace {

// SetInfoSize: the three sizes of info and its size x x y x planes; name and user data stay.
void SetInfoSize(zkMInfo* info, LONG x, LONG y, LONG planes) {
  info->x = x;
  info->y = y;
  info->planes = planes;
  info->size = x * y * planes;
}

// Every matrix of input pin 0, plane by plane, into one output matrix of its sizes, name and user
// data, as the library's other filters hand them on: the picture's path and the region data a
// sample set gave it reach the processors after it. The output stream takes the input stream's
// name and user data. Results store as zkConvert.h does (254.9 gives 254 in a BYTE or LONG output).
template <class TIn, class TOut>
void adaptionsrc() {
  AdaptionParams params;
  params.zkGetParams();
  if (const std::string note = params.refusal(); !note.empty()) throw new zkProcEx("%s", note.c_str());
  params.warnUnchosen();
  LocalAdaption work(params);
  zk::passStreamMeta();
  zkInterface::zkSetMatrix(0);
  const LONG count = zkInterface::zkGetMCount();
  for (LONG k = 0; k < count; ++k) {
    zkInterface::zkSetMatrix(k);
    zkMInfo info;
    zkInfo::zkGetMInfo(&info);
    const auto in = zkInterface::zkGetIView<TIn>();
    zkMInfo sized;
    SetInfoSize(&sized, info.x, info.y, info.planes);
    info.CopyName(&sized);
    info.CopyUserDef(&sized);
    const auto out = zkInterface::zkGetOView<TOut>(&sized);
    // The plane and its result, made for this matrix and freed before the next.
    zkMInfo planeSize;
    SetInfoSize(&planeSize, info.x, info.y, 1);
    PlaneBuffer plane = NewPlaneBuffer(nullptr, planeSize), result = NewPlaneBuffer(nullptr, planeSize);
    const size_t pixels = plane.size();
    const size_t planes = static_cast<size_t>(info.planes);
    for (size_t p = 0; p < planes; ++p) {
      for (size_t j = 0; j < pixels; ++j) plane[j] = zk::convert<double>(in.data[j * planes + p]);
      work.run(plane.data(), info.x, info.y, result.data());
      for (size_t j = 0; j < pixels; ++j) out.data[j * planes + p] = zk::convert<TOut>(result[j]);
    }
    plane = DeletePlaneBuffer(plane, planeSize);
    result = DeletePlaneBuffer(result, planeSize);
  }
}

}  // namespace

}  // namespace adaption

// Input and output BYTE, LONG, float or double, checked before any parameter is read. Parameters
// of another type code, a negative BoxSize for the box or a Sigma not above 0 for Gauss fail the
// call before anything is written.
ZK_EXPORT_UNDERSCORED(adaptionsrcFkt) {
  adaption::ImagePins::dispatch(
      [](auto in, auto out) { adaption::adaptionsrc<zk::TypeOf<decltype(in)>, zk::TypeOf<decltype(out)>>(); });
  return 1;
}
