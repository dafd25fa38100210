// The compute exports of "Negate", "Perturb" and "SquareImage" and their dispatchers.
#include "negate.hpp"

#include "pass_through.hpp"
#include "platform/crtrand.h"
#include "scalar_params.hpp"
#include "zkFiniteCheck.h"
#include "zkProcExports.h"

ZK_EXPORT_UNDERSCORED(Negate) {
  return pixmora::dispatchImage([]<class TIn, class TOut>() {
    pixmora::NegateRule<TIn> rule;
    pixmora::mapStream<TIn, TOut>(rule);
  });
}

ZK_EXPORT_UNDERSCORED(SquareImage) {
  return pixmora::dispatchImage([]<class TIn, class TOut>() {
    pixmora::SquareRule<TIn, TOut> rule;
    pixmora::mapStream<TIn, TOut>(rule);
  });
}

// Seeded with 1 on every call, so every run adds the same noise to the same input.
ZK_EXPORT_UNDERSCORED(Pertur) {
  return pixmora::dispatchImage([]<class TIn, class TOut>() {
    pixmora::ScalarParams params;
    params.zkGetParams();
    zk::checkFinite("scalar", params.scalar);
    plat::crtSrand(1);
    pixmora::PerturbRule<TIn, int (*)()> rule(params.scalar, &plat::crtRand);
    pixmora::mapStream<TIn, TOut>(rule);
  });
}
