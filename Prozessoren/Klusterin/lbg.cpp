// The compute export of "LBG-Clustering" and its dispatcher.
#include "lbg.hpp"

#include <algorithm>

#include "lbg_params.hpp"
#include "zkConvert.h"
#include "zkEx.h"
#include "zkInputPresent.h"
#include "zkInputVectors.h"
#include "zkInterface.h"
#include "zkProcExports.h"

namespace klusterin {

namespace {

void writeProtocol(const std::string& line) { zkNMessages::zkWriteProtocol("%s", line.c_str()); }

// The matrices of input pin 0 as N feature vectors of the element count L of matrix 0; the code
// book into output pin 0, one matrix of x 1, y L and planes 1 per vector, without names or user
// data, each element followed by its "kbv" line.
template <class TIn, class TOut>
void Klusterinsrc() {
  KlusterinParams params;
  params.zkGetComputeParams();
  const LbgSettings settings = params.settings();
  if (settings.count < 1)
    throw new zkProcEx("Der Parameter \"CB_Vektor_Count\" muss mindestens 1 sein (angegeben: %d).", settings.count);
  if (settings.iterations > kMaxIterations)
    throw new zkProcEx("Der Parameter \"Iterations\" darf %d nicht überschreiten (angegeben: %d).", kMaxIterations,
                       settings.iterations);
  zk::requireInputMatrices(0, "Es werden Eingangsvektoren erwartet.");
  zkInterface::zkSetMatrix(0);
  const LONG count = zkInterface::zkGetMCount();
  const LONG length = zkInterface::zkGetVecLength();
  // A workspace can carry any 32-bit count: each code-book vector becomes a matrix of its own and
  // a row of the working tables, and each of its values two protocol lines.
  if (static_cast<int64_t>(settings.count) * std::max<LONG>(length, 1) > kMaxCodeBookValues)
    throw new zkProcEx("Das Kodebuch darf %d Werte nicht überschreiten (angegeben: \"CB_Vektor_Count\" = %d Vektoren der Länge %d).",
                       kMaxCodeBookValues, settings.count, static_cast<int>(length));
  zkSafety::zkCompareMLength(0, -1);
  writeProtocol(headerLine(settings, count, length));

  const std::vector<const TIn*> vectors = zk::inputVectors<TIn>(0, count, length);
  std::vector<double> samples;
  samples.reserve(static_cast<size_t>(count) * static_cast<size_t>(length));
  for (const TIn* v : vectors)
    for (LONG d = 0; d < length; ++d) samples.push_back(zk::convert<double>(v[d]));
  const std::vector<double> book = lbgCodeBook(settings, samples, count, length, writeProtocol);

  for (LONG v = 0; v < settings.count; ++v) {
    zkInterface::zkSetMatrix(v);
    zkInterface::zkSetPin(0);
    zkMInfo info;
    info.x = 1;
    info.y = length;
    info.planes = 1;
    TOut* out = zkInterface::zkGetOView<TOut>(&info).data;
    for (LONG d = 0; d < length; ++d) {
      const double c = book[static_cast<size_t>(v) * static_cast<size_t>(length) + static_cast<size_t>(d)];
      out[d] = zk::convert<TOut>(c);
      writeProtocol(codeBookLine(d, v, c));
    }
  }
}

}  // namespace

}  // namespace klusterin

// Input and output BYTE, LONG, float or double, checked before any protocol line. A code book of
// fewer than one vector is refused; so are input vectors of unequal length (the kernel's length
// check, and in any case one shorter than matrix 0).
ZK_EXPORT_UNDERSCORED(KlusterinsrcFkt) {
  klusterin::LbgPins::dispatch(
      [](auto in, auto out) { klusterin::Klusterinsrc<zk::TypeOf<decltype(in)>, zk::TypeOf<decltype(out)>>(); });
  return 1;
}
