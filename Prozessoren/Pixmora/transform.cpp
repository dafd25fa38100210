// The compute export of "Transform Image" and its dispatcher.
#include "transform.hpp"

#include <cmath>
#include <type_traits>
#include <utility>

#include "pass_through.hpp"
#include "transform_params.hpp"
#include "zkEx.h"
#include "zkProcExports.h"
#include "zkScratch.h"
#include "zkSwitchCheck.h"

namespace pixmora {

namespace {

// Output matrix i with the record's geometry, then the permutation.
template <class TIn, class TOut, class Map>
void permuted(const zkMatrixView<const TIn>& in, zkMInfo& info, Map map) {
  permutePixels(in, zkInterface::zkGetOView<TOut>(&info), map);
}

// A buffer of an IntArray2D released with it on every way out.
class Packed {
 public:
  Packed(IntArray2D& owner, void* buffer, int32_t w, int32_t h) : owner_(owner), buffer_(buffer), w_(w), h_(h) {}
  Packed(const Packed&) = delete;
  Packed& operator=(const Packed&) = delete;
  ~Packed() {
    if (buffer_ != nullptr) owner_.Free(buffer_, w_, h_);
  }
  void* get() const { return buffer_; }
  uint32_t* values() const { return IntArray2D::Values(buffer_); }

 private:
  IntArray2D& owner_;
  void* buffer_;
  int32_t w_, h_;
};

// The 8-bit turn of a one-plane image: its plane of bytes turned as the packed grey buffer would
// be, read from the input and written to the output in place where both are continuous bytes.
template <class TIn, class TOut>
void turnPlane(const zkMatrixView<const TIn>& in, zkMInfo& info, double degrees) {
  const PlaneRotation turn(in.width, in.height, -degrees);
  const size_t pixels = static_cast<size_t>(in.width) * static_cast<size_t>(in.height);
  const bool bytesIn = std::is_same_v<TIn, BYTE> && in.continuous();
  const zk::Scratch<uint8_t> converted(bytesIn ? 0 : pixels);
  const uint8_t* plane = converted.get();
  if constexpr (std::is_same_v<TIn, BYTE>)
    if (bytesIn) plane = in.data;
  if (!bytesIn)
    for (int32_t r = 0; r < in.height; ++r)
      for (int32_t c = 0; c < in.width; ++c)
        converted[static_cast<size_t>(r) * static_cast<size_t>(in.width) + static_cast<size_t>(c)] =
            zk::convert<BYTE>(in.row(r)[c]);
  info.x = turn.size().width;
  info.y = turn.size().height;
  const zkMatrixView<TOut> out = zkInterface::zkGetOView<TOut>(&info);
  const bool bytesOut = std::is_same_v<TOut, BYTE> && out.continuous();
  const zk::Scratch<uint8_t> turned(bytesOut ? 0 : out.size());
  uint8_t* result = turned.get();
  if constexpr (std::is_same_v<TOut, BYTE>)
    if (bytesOut) result = out.data;
  turn(plane, 0, result);
  if (!bytesOut)
    for (int32_t r = 0; r < out.height; ++r)
      for (int32_t c = 0; c < out.width; ++c)
        out.row(r)[c] = static_cast<TOut>(turned[static_cast<size_t>(r) * static_cast<size_t>(out.width) + static_cast<size_t>(c)]);
}

// The 8-bit turn; images of other plane counts are left out with a warning.
template <class TIn, class TOut>
void turnPacked(const zkMatrixView<const TIn>& in, zkMInfo& info, double degrees) {
  if (in.planes != 1 && in.planes != 3) {
    zkNMessages::zkSetWarning("Beliebige Drehungen können nur für ein- und dreibandige Bilder ausgeführt werden");
    return;
  }
  if (in.planes == 1 && in.width > 0 && in.height > 0) return turnPlane<TIn, TOut>(in, info, degrees);
  IntArray2D rotator;
  const Packed packed(rotator, rotator.Alloc(in.width, in.height), in.width, in.height);
  packPixels(in, packed.values());
  // The module counts angles counterclockwise, the parameter clockwise.
  RotateSize size;
  const Packed turned(rotator, rotator.Rotate(packed.get(), in.width, in.height, -degrees, 0, &size), size.width,
                      size.height);
  // IntArray2D's allocator throws rather than give null; and nothing is read from a missing buffer.
  if (turned.get() == nullptr) throw new zkProcEx("Allokation fehlgeschlagen!");
  info.x = size.width;
  info.y = size.height;
  unpackPixels(turned.values(), zkInterface::zkGetOView<TOut>(&info));
}

template <class TIn, class TOut>
void TransformImage() {
  TransformParams params;
  params.zkGetParams();
  const double a = params.RotDegree;
  if (params.TransType == 2 && !std::isfinite(a))
    throw new zkProcEx("Der Drehwinkel muß eine endliche Zahl sein.");
  zk::passStreamMeta();
  zkInterface::zkSetMatrix(0);
  zkMInfo info;
  const LONG count = zkInterface::zkGetMCount();
  // Another kind mirrors and turns nothing: every image is left out, and the call goes on.
  if (count > 0) zk::warnUnchosenSwitch("TransType", params.TransType, 2, "Es wird kein Bild ausgegeben.");
  for (LONG i = 0; i < count; ++i) {
    zkInterface::zkSetMatrix(i);
    zkInfo::zkGetMInfo(&info);
    const auto in = zkInterface::zkGetIView<TIn>();
    switch (params.TransType) {
      case 0: permuted<TIn, TOut>(in, info, MirrorLeftRight{}); break;
      case 1: permuted<TIn, TOut>(in, info, MirrorTopBottom{}); break;
      case 2:
        if (a == 0) {
          permuted<TIn, TOut>(in, info, KeepMap{});
        } else if (a == 180 || a == -180) {
          permuted<TIn, TOut>(in, info, HalfTurnMap{});
        } else if (a == 90 || a == -90) {
          std::swap(info.x, info.y);
          if (a == 90)
            permuted<TIn, TOut>(in, info, QuarterClockwise{});
          else
            permuted<TIn, TOut>(in, info, QuarterCounterclockwise{});
        } else {
          turnPacked<TIn, TOut>(in, info, a);
        }
        break;
      default: break;  // other types leave the matrix out
    }
  }
}

}  // namespace

}  // namespace pixmora

ZK_EXPORT_UNDERSCORED(TransformImage) {
  return pixmora::dispatchImage([]<class TIn, class TOut>() { pixmora::TransformImage<TIn, TOut>(); });
}
