// The compute exports of "RGB Splitten" and "RGB Join" and their dispatchers.
#include "colour_planes.hpp"

#include "zkEx.h"
#include "zkInterface.h"
#include "zkOutputFrame.h"
#include "zkProcExports.h"

namespace pixmora {

namespace {

const char* const kNoMatrix = "Es werden Matrizen (Vektoren) erwartet (x>0, y>0, Planes>0).";

bool isMatrix(const zkMInfo& info) { return info.x >= 1 && info.y >= 1 && info.planes >= 1; }

// Output `pin`'s current matrix sized from `info`; an empty view for an unconnected pin.
template <class T>
zkMatrixView<T> splitOutput(LONG pin, bool connected, zkMInfo* info) {
  if (!connected) return {};
  zkInterface::zkSetPin(pin);
  return zkInterface::zkGetOView<T>(info);
}

// Every matrix of input 0 must have three planes. Only connected outputs are written; with none
// connected the input is not read. Failures of the kernel inside the matrix loop end the call with
// their text; the matrices written before stay.
template <class TIn, class TRot, class TGruen, class TBlau>
void RGBSplitt() {
  const auto connected = zk::connectedOutputs<3>();
  if (!connected[0] && !connected[1] && !connected[2]) return;

  zk::passStreamMeta(connected);
  zkMInfo info;
  const LONG count = zkInterface::zkGetMCount();
  for (LONG m = 0; m < count; ++m) {
    zkInterface::zkSetPin(0);
    zkInterface::zkSetMatrix(m);
    zkInfo::zkGetMInfo(&info);
    if (!isMatrix(info)) throw new zkProcEx(kNoMatrix);
    if (info.planes != 3) throw new zkProcEx("Es liegen keine RGB - Bilder an (Planes = 3).");
    const zkMatrixView<const TIn> in = zkInterface::zkGetIView<TIn>();
    info.planes = 1;
    const zkMatrixView<TRot> rot = splitOutput<TRot>(0, connected[0], &info);
    const zkMatrixView<TGruen> gruen = splitOutput<TGruen>(1, connected[1], &info);
    const zkMatrixView<TBlau> blau = splitOutput<TBlau>(2, connected[2], &info);
    splitPlanes(in, rot, gruen, blau);
  }
}

// Matrix d of input `pin` (d the current matrix), which must have the width and height of
// matrix d of input 0 and at least one plane: with the input checks off nothing else holds the
// inputs together.
template <class T>
zkMatrixView<const T> joinInput(LONG pin, LONG d, int32_t width, int32_t height) {
  zkInterface::zkSetPin(pin);
  const zkMatrixView<const T> v = zkInterface::zkGetIView<T>();
  if (v.width != width || v.height != height || v.planes < 1)
    throw new zkProcEx("Die %d. Matrix am %d. Input-Pin ist anders dimensioniert als am 1. Input-Pin.",
                       static_cast<int>(d + 1), static_cast<int>(pin + 1));
  return v;
}

// The three inputs must agree in matrix count and sizes (checked by the kernel while the input
// checks are on, and here matrix by matrix before anything is read otherwise). A first matrix of
// "rot" with several planes gives one warning; plane 0 of each input is taken.
template <class TRot, class TGruen, class TBlau, class TOut>
void RGBJoin() {
  zkSafety::zkCompareMCount(0, 1, 2, -1);
  zkSafety::zkCompareStreams(0, 1, 2, -1);
  zkInterface::zkSetPin(0);
  zkMInfo info;
  zkInfo::zkGetMetaInfo(&info);
  zkInfo::zkSetMetaInfo(&info);
  zkInterface::zkSetMatrix(0);
  const LONG count = zkInterface::zkGetMCount();
  zkInfo::zkGetMInfo(&info);
  if (!isMatrix(info)) throw new zkProcEx(kNoMatrix);
  if (info.planes > 1)
    zkNMessages::zkSetWarning("Es liegen mehrbandige Daten an (Planes > 1). Nur der 1. Plane wird berücksichtigt.");
  for (LONG pin = 1; pin < 3; ++pin) {
    zkInterface::zkSetPin(pin);
    if (zkInterface::zkGetMCount() < count)
      throw new zkProcEx("Am %d. Input-Pin liegen weniger Matrizen an als am 1. Input-Pin.", static_cast<int>(pin + 1));
  }
  for (LONG d = 0; d < count; ++d) {
    zkInterface::zkSetPin(0);
    zkInterface::zkSetMatrix(d);
    zkInfo::zkGetMInfo(&info);
    if (!isMatrix(info)) throw new zkProcEx(kNoMatrix);
    const zkMatrixView<const TRot> rot = zkInterface::zkGetIView<TRot>();
    const zkMatrixView<const TGruen> gruen = joinInput<TGruen>(1, d, rot.width, rot.height);
    const zkMatrixView<const TBlau> blau = joinInput<TBlau>(2, d, rot.width, rot.height);
    info.planes = 3;
    zkInterface::zkSetPin(0);
    joinPlanes(rot, gruen, blau, zkInterface::zkGetOView<TOut>(&info));
  }
}

}  // namespace

}  // namespace pixmora

// Input 0 and outputs 0 to 2 BYTE, LONG, float or double, in any combination; the output types
// are read whether or not the outputs are connected.
ZK_EXPORT_UNDERSCORED(RGBSplitt) {
  pixmora::SplitPins::dispatch([](auto in, auto rot, auto gruen, auto blau) {
    pixmora::RGBSplitt<zk::TypeOf<decltype(in)>, zk::TypeOf<decltype(rot)>, zk::TypeOf<decltype(gruen)>,
                       zk::TypeOf<decltype(blau)>>();
  });
  return 1;
}

// Inputs 0 to 2 and output 0 BYTE, LONG, float or double, in any combination.
ZK_EXPORT_UNDERSCORED(RGBJoin) {
  pixmora::JoinPins::dispatch([](auto rot, auto gruen, auto blau, auto out) {
    pixmora::RGBJoin<zk::TypeOf<decltype(rot)>, zk::TypeOf<decltype(gruen)>, zk::TypeOf<decltype(blau)>,
                     zk::TypeOf<decltype(out)>>();
  });
  return 1;
}
