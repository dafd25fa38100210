// The compute export of "LVQ3 (L)" and its dispatcher.
#include "lvq3.hpp"

#include <cmath>
#include <type_traits>
#include <utility>

#include "class_labels.hpp"
#include "input_vectors.hpp"
#include "lvq3_params.hpp"
#include "weights.hpp"
#include "zkFiniteCheck.h"
#include "zkOutputFrame.h"
#include "zkOutputRange.h"
#include "zkProcExports.h"

namespace classifier {

namespace {

// "Die am 3. Input-Pin anliegenden Daten sind keine Gewichtsdaten zu den Daten am 1. Input-Pin.":
// codebook vectors that do not hold one element more than the feature vectors.
constexpr const char* kNoCodebook =
    "Die am 3. Input-Pin anliegenden Daten sind keine Gewichtsdaten zu den Daten am 1. Input-Pin.";
// The refusal of the starting codebook's element type, in the processor's own wording.
constexpr const char* kCodebookTypeRefused =
    "Der am 3. Intput-Pin anliegende Datentyp wird vom Prozessor nicht unterstützt.";

// Feature vectors on input 1, their classes on input 2, the starting codebook (SampleWeights) on
// input 3; on output 1 the trained codebook in the order of input 3, each vector one pixel of
// n + 1 planes without name or user data. Samples are read only when there is an epoch to train.
// Into a BYTE or LONG output, a trained feature that is no finite number is refused: with a rate
// that is none, "Der Parameter "apha" muss eine endliche Zahl sein (angegeben: nan)." (or
// "epsilon"), else "Der 1. Output-Pin ("Weights") kann den Wert inf in seinem Datentyp nicht
// aufnehmen.".
template <class TMerkmale, class TKlassen, class TWeightsIn, class TWeightsOut>
void LVQ3Train() {
  zkSafety::zkCompareMCount(0, 1, -1);
  zkSafety::zkCompareMLength(0, -1);
  zkSafety::zkCompareMLength(1, -1);
  zkSafety::zkCompareMLength(2, -1);
  zkInterface::zkSetPin(1);
  zkSafety::zkCheckClassData();
  Lvq3Params params;
  params.zkGetParams();
  zk::passStreamMeta();

  zkInterface::zkSetMatrix(0);
  const LONG count = zkInterface::zkGetMCount();
  const LONG n = zkInterface::zkGetVecLength();
  zkInterface::zkSetPin(2);
  const LONG vectors = zkInterface::zkGetMCount();
  if (zkInterface::zkGetVecLength() - 1 != n) throw new zkProcEx("%s", kNoCodebook);

  const size_t stride = static_cast<size_t>(n) + 1;
  std::vector<double> codebook(static_cast<size_t>(vectors) * stride);
  for (LONG j = 0; j < vectors; ++j)
    zk::convertRow(inputVector<TWeightsIn>(2, j, n + 1, kNoCodebook), codebook.data() + static_cast<size_t>(j) * stride,
                   stride);

  // What an integer output would take as 0 in silence: a feature that training made no finite
  // number (a learning rate "apha" or "epsilon" that is NaN or an infinity, or a step beyond the
  // double range) is refused, naming the rate where it is the cause, before anything is written.
  // The starting codebook's own values keep the conversion of the output type.
  const std::vector<double> start = std::is_integral_v<TWeightsOut> ? codebook : std::vector<double>{};
  if (params.steps > 0 && count > 0) {
    const auto features = inputVectors<TMerkmale>(0, count, n, kSizesDiffer);
    std::vector<double> classes(static_cast<size_t>(count));
    for (LONG s = 0; s < count; ++s)
      classes[static_cast<size_t>(s)] = static_cast<double>(inputVector<TKlassen>(1, s, 1, kUnusableClasses)[0]);
    const Lvq3Settings settings{params.apha, params.epsilon, params.steps, params.eta,
                                params.Euklid == 0 ? Metric::SquaredEuclid : Metric::CityBlock};
    lvq3Train(codebook.data(), static_cast<size_t>(vectors), static_cast<size_t>(n), features.data(), classes.data(),
              static_cast<size_t>(count), settings);
  }

  for (size_t k = 0; k < start.size(); ++k)
    if (std::isfinite(start[k]) && !std::isfinite(codebook[k])) {
      for (const auto& [name, rate] : {std::pair{"apha", params.apha}, std::pair{"epsilon", params.epsilon}})
        zk::checkFinite(name, rate);
      throw new zkProcEx("%s", zk::unheldText(codebook[k], 1, "Weights").c_str());
    }

  zkInterface::zkSetPin(0);
  zkMInfo record = samplePixelRecord(n);
  for (LONG j = 0; j < vectors; ++j) {
    zkInterface::zkSetMatrix(j);
    TWeightsOut* out = zkInterface::zkGetOView<TWeightsOut>(&record).data;
    zk::convertRow(codebook.data() + static_cast<size_t>(j) * stride, out, stride);
  }
}

}  // namespace

}  // namespace classifier

// Inputs 1 to 3 (features, classes, starting codebook) and output 1 (trained codebook) BYTE, LONG
// or double, asked in that order.
ZK_EXPORT_UNDERSCORED(LVQ3Train) {
  using namespace classifier;
  Lvq3SamplePins::dispatch([](auto in1, auto in2) {
    const bool served = zk::withType<Lvq3Types>(zk::readPinType(zkPinSide::Input, 2), [&](auto in3) {
      Lvq3OutputPin::dispatch([&](auto out) {
        LVQ3Train<zk::TypeOf<decltype(in1)>, zk::TypeOf<decltype(in2)>, zk::TypeOf<decltype(in3)>,
                  zk::TypeOf<decltype(out)>>();
      });
    });
    if (!served) throw new zkProcEx("%s", kCodebookTypeRefused);
  });
  return 1;
}
