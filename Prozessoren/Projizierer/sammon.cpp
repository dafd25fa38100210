// The compute export of "Sammon" and its dispatcher.
#include "sammon.hpp"

#include "mapping_io.hpp"
#include "sammon_params.hpp"
#include "zkInputVectors.h"
#include "zkNumberText.h"
#include "zkOutputFrame.h"
#include "zkProcExports.h"

namespace projizierer {

namespace {

// One point of ziel_dim coordinates per input vector, with the input matrix's name and user
// data; the output stream takes the input stream's name and user data. A reference object
// outside 1 ... n adds the warning "Referenzpunkt: Index außerhalb des gültigen
// Bereiches.\r\nReferenzpunkt wird ignoriert." and runs without the reference-point method.
// Of two objects or more, an element that is not a finite number is refused (refuseNonFinite).
// Protocol: "NLM Mapping Error: <E>\r\n" or "ENLM Mapping Error: <E>\r\n", six decimals.
template <class TIn, class TOut>
void SammonMap() {
  const LONG n = objectCount();
  SammonParams params;
  params.zkGetParams();
  SammonSettings settings = params.settings();
  zk::passStreamMeta();
  zkInterface::zkSetMatrix(0);
  const LONG length = n > 0 ? zkInterface::zkGetVecLength() : 0;
  if (settings.RefPoint != 0 && (settings.refIndex < 0 || settings.refIndex >= n)) {
    zkNMessages::zkSetWarning(
        "Referenzpunkt: Index außerhalb des gültigen Bereiches.\r\nReferenzpunkt wird ignoriert.");
    settings.RefPoint = 0;
  }
  const std::vector<const TIn*> vectors = zk::inputVectors<TIn>(0, n, length);
  // One object alone enters no distance: its point is the start whatever its elements.
  if (n >= 2) refuseNonFinite(vectors, length);
  const SammonResult result = SammonIterate(settings, n, length, vectors.data());
  writePoints<TOut>(result.points.data(), n, settings.ziel_dim);
  zkNMessages::zkWriteProtocol(settings.ENLM == 1 ? "ENLM Mapping Error: %s\r\n" : "NLM Mapping Error: %s\r\n",
                               zk::fixedText(result.error).c_str());
}

}  // namespace

}  // namespace projizierer

ZK_EXPORT_UNDERSCORED(SammonMap) {
  projizierer::SammonPins::dispatch(
      [](auto in, auto out) { projizierer::SammonMap<zk::TypeOf<decltype(in)>, zk::TypeOf<decltype(out)>>(); });
  return 1;
}
