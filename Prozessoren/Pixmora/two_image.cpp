// The compute exports of the eight two-image processors, their one stream frame and dispatcher.
#include "two_image.hpp"

#include <algorithm>

#include "blend_params.hpp"
#include "pass_through.hpp"
#include "zkEx.h"
#include "zkFiniteCheck.h"
#include "zkInterface.h"
#include "zkProcExports.h"

namespace pixmora {

namespace {

const char* const kUnequalCounts =
    "Die Bildanzahl an den Input-Pins ist ungleich. Die Operation wird einem festen Bild (1. Bild, 2. Pin) "
    "durchgeführt.";
const char* const kDivisionByZero = "Division durch 0; der Datenstrom am 2. Input-Pin enthält Elemente vom Wert 0.";

// The image of input 1 that goes with image i of input 0: image i when both inputs carry as many
// and that is not one; otherwise input 1's first image for every image, with a warning when its
// count is neither one nor input 0's. Input 1 without images gives an empty view.
template <class TB>
class Partner {
 public:
  // Reads input 1's count with the current matrix at 0.
  explicit Partner(LONG count0) {
    zkInterface::zkSetPin(1);
    const LONG count1 = zkInterface::zkGetMCount();
    pairwise_ = count1 == count0 && count1 != 1;
    if (pairwise_) return;
    if (count1 != 1) zkNMessages::zkSetWarning(kUnequalCounts);
    if (count1 > 0) fixed_ = zkInterface::zkGetIView<TB>();
  }

  // With the current matrix at i.
  zkMatrixView<const TB> at() const {
    if (!pairwise_) return fixed_;
    zkInterface::zkSetPin(1);
    return zkInterface::zkGetIView<TB>();
  }

 private:
  bool pairwise_ = false;
  zkMatrixView<const TB> fixed_;
};

// With the input checks off the partner may be missing or shorter than image i of input 0: refused
// before output i is made, rather than read past its end.
template <class TB>
void requireElements(const zkMatrixView<const TB>& b, size_t n, LONG i) {
  if (b.data == nullptr) throw new zkProcEx("Am 2. Input-Pin liegt kein Bild an.");
  if (b.size() < n)
    throw new zkProcEx("Das Bild am 2. Input-Pin hat weniger Elemente als das %d. Bild am 1. Input-Pin.",
                       static_cast<int>(i + 1));
}

// Output image i takes the shape, name and user data of image i of input 0 and, element by
// element, the rule's result; the output stream takes input 0's stream name and user data.
// makeRule<TOut>() runs after the kernel's comparison of the inputs, before anything is written.
template <class TA, class TB, class TOut, class MakeRule>
void TwoImages(MakeRule& makeRule) {
  zkSafety::zkCompareStreams(0, 1, -1);
  const auto rule = makeRule.template operator()<TOut>();
  zk::passStreamMeta();
  zkInterface::zkSetMatrix(0);
  const LONG count = zkInterface::zkGetMCount();
  const Partner<TB> partner(count);
  zkMInfo info;
  for (LONG i = 0; i < count; ++i) {
    zkInterface::zkSetPin(0);
    zkInterface::zkSetMatrix(i);
    zkInfo::zkGetMInfo(&info);
    const zkMatrixView<const TA> a = zkInterface::zkGetIView<TA>();
    const size_t n = a.size();
    const zkMatrixView<const TB> b = partner.at();
    if (n > 0) requireElements(b, n, i);
    zkInterface::zkSetPin(0);
    const zkMatrixView<TOut> out = zkInterface::zkGetOView<TOut>(&info);  // refuses an empty image
    if (const size_t written = combineElements(a.data, b.data, out.data, n, rule); written < n) {
      // The elements from the failing one on are set to 0: the matrix stays in the stream.
      std::fill(out.data + written, out.data + n, TOut{});
      throw new zkProcEx(kDivisionByZero);
    }
  }
}

template <class MakeRule>
int dispatchTwo(MakeRule makeRule) {
  TwoImagePins::dispatch([&](auto a, auto b, auto out) {
    TwoImages<zk::TypeOf<decltype(a)>, zk::TypeOf<decltype(b)>, zk::TypeOf<decltype(out)>>(makeRule);
  });
  return 1;
}

template <class Op>
int dispatchArith() {
  return dispatchTwo([]<class TOut>() { return ArithRule<Op, TOut>{}; });
}

template <class Op>
int dispatchBits() {
  return dispatchTwo([]<class TOut>() { return BitRule<Op, TOut>{}; });
}

}  // namespace

}  // namespace pixmora

// Inputs 0 and 1 and output 0: BYTE, LONG, float or double each, in any combination.
ZK_EXPORT_UNDERSCORED(AddImage) { return pixmora::dispatchArith<pixmora::AddOp>(); }
ZK_EXPORT_UNDERSCORED(SubImage) { return pixmora::dispatchArith<pixmora::SubOp>(); }
ZK_EXPORT_UNDERSCORED(MultImage) { return pixmora::dispatchArith<pixmora::MulOp>(); }
ZK_EXPORT_UNDERSCORED(AbsDiffImage) { return pixmora::dispatchArith<pixmora::AbsDiffOp>(); }
ZK_EXPORT_UNDERSCORED(AndImage) { return pixmora::dispatchBits<pixmora::AndOp>(); }
ZK_EXPORT_UNDERSCORED(OrImage) { return pixmora::dispatchBits<pixmora::OrOp>(); }

// A divisor that is zero ends the run with "Division durch 0; der Datenstrom am 2. Input-Pin
// enthält Elemente vom Wert 0."; the elements and images before it stay written.
ZK_EXPORT_UNDERSCORED(DivImage) {
  return pixmora::dispatchTwo([]<class TOut>() { return pixmora::DivRule<TOut>{}; });
}

// Parameter 0 "blendfaktor" (double), read once per call after the inputs are compared; NaN and
// the infinities are refused for a BYTE or LONG output.
ZK_EXPORT_UNDERSCORED(BlendImage) {
  return pixmora::dispatchTwo([]<class TOut>() {
    pixmora::BlendParams params;
    params.zkGetParams();
    // A factor that is no finite number blends by IEEE arithmetic, which a float picture holds;
    // an integer one would store its NaN and infinite results as 0 in silence.
    if constexpr (std::is_integral_v<TOut>) zk::checkFinite("blendfaktor", params.blendfaktor);
    return pixmora::BlendRule<TOut>(params.blendfaktor);
  });
}
