// The compute exports of the four scalar processors and their dispatcher.
#include "scalar_ops.hpp"

#include "pass_through.hpp"
#include "scalar_params.hpp"
#include "zkEx.h"
#include "zkFiniteCheck.h"
#include "zkProcExports.h"

namespace pixmora {

namespace {

// Where the scalar comes from: the parameter "scalar" when pin 1 is not connected; the first
// element of its one matrix; the first element of matrix i for image i when it carries several;
// none (a connected pin without matrices: the images are copied, with a warning).
struct ScalarSource {
  enum Kind { Single, PerImage, None } kind = Single;
  double value = 0;
  bool parameter = false;  // the value is the parameter "scalar"
};

// The first element of matrix `index` of input pin 1.
double scalarAt(LONG index) {
  zkInterface::zkSetPin(1);
  zkInterface::zkSetMatrix(index);
  const auto m = zkInterface::zkGetIView<double>();
  if (m.empty()) throw new zkProcEx("Der Skalar am 2. Input-Pin hat keine Elemente.");
  return m.data[0];
}

ScalarSource readScalar() {
  zkInterface::zkSetPin(1);
  zkInterface::zkSetMatrix(0);
  if (!zkPin::zkGetIPinOccupied()) {
    ScalarParams params;
    params.zkGetParams();
    return {ScalarSource::Single, params.scalar, true};
  }
  const LONG scalars = zkInterface::zkGetMCount();
  if (scalars == 1) return {ScalarSource::Single, scalarAt(0)};
  if (scalars == 0) {
    zkNMessages::zkSetWarning("Keine Daten vorhanden! Operation wird nicht durchgeführt.");
    return {ScalarSource::None, 0};
  }
  zkSafety::zkCompareMCount(0, 1, -1);
  // With the input checks off the counts may differ: an image without a scalar of its own is
  // refused before anything is written, rather than read from a matrix that does not exist.
  zkInterface::zkSetPin(0);
  zkInterface::zkSetMatrix(0);
  const LONG images = zkInterface::zkGetMCount();
  if (scalars < images)
    throw new zkProcEx("Am 2. Input-Pin liegen nur %d Skalare für %d Bilder an.", static_cast<int>(scalars),
                       static_cast<int>(images));
  return {ScalarSource::PerImage, 0};
}

template <class Op, class TIn, class TOut>
void ScalarImage() {
  const ScalarSource source = readScalar();
  // The division's own test comes first: a single scalar of 0, or not a number, is its division
  // by 0.
  const ScalarRule<Op, TIn> single(source.value);
  if (source.kind == ScalarSource::Single && single.dividesByZero())
    throw new zkProcEx("Division durch 0; Wählen Sie bitte im Konfigurationsmenü ein scalar ungleich 0 aus!");
  // A scalar held in an integer input type would be 0 where it is NaN, infinite or beyond 64 bits,
  // and a NaN or infinite result in an integer output 0 again, in silence; a float picture holds
  // them. A division by an infinity gives 0, which every type holds.
  if (source.parameter) {
    if constexpr (Op::kHeldInInput) zk::checkHeldFor<TIn>("scalar", source.value);
    if constexpr (!std::is_same_v<Op, DivOp>) zk::checkFiniteFor<TOut>("scalar", source.value);
  }
  passThrough<TIn, TOut>([&](const auto& in, const auto& out, LONG i) {
    if (source.kind == ScalarSource::None) {
      CopyRule<TIn> copy;
      mapElements(in.data, out.data, in.size(), copy);
      return;
    }
    ScalarRule<Op, TIn> rule = source.kind == ScalarSource::PerImage ? ScalarRule<Op, TIn>(scalarAt(i)) : single;
    if (rule.dividesByZero()) throw new zkProcEx("Division durch 0;");
    mapElements(in.data, out.data, in.size(), rule);
  });
}

template <class Op>
int dispatch() {
  ScalarPins::dispatch([](auto in, auto, auto out) {
    ScalarImage<Op, zk::TypeOf<decltype(in)>, zk::TypeOf<decltype(out)>>();
  });
  return 1;
}

}  // namespace

}  // namespace pixmora

// Input 0 BYTE, LONG, float or double; input 1 double (connected or not); output 0 BYTE, LONG,
// float or double.
ZK_EXPORT_UNDERSCORED(ScalarAddImage) { return pixmora::dispatch<pixmora::AddOp>(); }
ZK_EXPORT_UNDERSCORED(ScalarSubImage) { return pixmora::dispatch<pixmora::SubOp>(); }
ZK_EXPORT_UNDERSCORED(ScalarMultImage) { return pixmora::dispatch<pixmora::MulOp>(); }
ZK_EXPORT_UNDERSCORED(ScalarDivImage) { return pixmora::dispatch<pixmora::DivOp>(); }
