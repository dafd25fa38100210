// The compute export of "Random" and its dispatcher.
#include "random.hpp"

#include "platform/crtrand.h"
#include "platform/messages.h"
#include "random_params.hpp"
#include "zkEx.h"
#include "zkFiniteCheck.h"
#include "zkInterface.h"
#include "zkProcExports.h"

namespace fundor {

namespace {

// The seeds of this load of the library.
RandomSeed seeds;

// MCount matrices of x * y * Planes values, named "<Name> 1", "<Name> 2", ...; the output stream
// gets no name or user data of its own.
template <class T>
void Random() {
  zkInterface::zkSetPin(0);
  RandomParams params;
  params.zkGetParams();
  zk::checkFinite("WB_Start", params.WB_Start);
  zk::checkFinite("WB_End", params.WB_End);
  const RandomShape shape = randomShape(params.x, params.y, params.Planes, params.MCount);
  if (shape.count > kRandomMaxMatrices)
    throw new zkProcEx("Der Parameter \"MCount\" darf %d nicht überschreiten (angegeben: %d).", kRandomMaxMatrices,
                       static_cast<int>(shape.count));
  if (!randomSizeAllowed(shape))
    throw new zkProcEx(
        "x * y * Planes * MCount darf 16777216 nicht überschreiten (x = %d, y = %d, Planes = %d, MCount = %d).",
        static_cast<int>(shape.x), static_cast<int>(shape.y), static_cast<int>(shape.planes),
        static_cast<int>(shape.count));
  if (shape.corrected)
    zkNMessages::zkSetWarning("Wertebereichsüberschreitung der Parameter; Standardinitialisierungen wurden gesetzt.");

  zkMInfo info;
  info.x = shape.x;
  info.y = shape.y;
  info.planes = shape.planes;
  plat::crtSrand(seeds.next(plat::timeGetTime()));
  for (LONG m = 0; m < shape.count; ++m) {
    zkInterface::zkSetMatrix(m);
    info.zkSetName("%s %d", params.Name.c_str(), m + 1);
    const auto out = zkInterface::zkGetOView<T>(&info);
    randomFill(out.data, out.size(), params.WB_Start, params.WB_End, [] { return plat::crtRand(); });
  }
}

}  // namespace

}  // namespace fundor

// Output 0 BYTE, LONG, float or double.
ZK_EXPORT_UNDERSCORED(Random) {
  fundor::RandomPins::dispatch([](auto out) { fundor::Random<zk::TypeOf<decltype(out)>>(); });
  return 1;
}
