// The compute exports of "NotImage" and "Norm Image" and their dispatchers.
#include "normalise.hpp"

#include <cmath>

#include "pass_through.hpp"
#include "zkProcExports.h"

ZK_EXPORT_UNDERSCORED(NotImage) {
  return pixmora::dispatchImage([]<class TIn, class TOut>() {
    pixmora::passThrough<TIn, TOut>([](const auto& in, const auto& out, LONG) {
      pixmora::NotRule<TIn> rule(pixmora::extremesOf(in.data, in.size()));
      pixmora::mapElements(in.data, out.data, in.size(), rule);
    });
  });
}

// A matrix without spread is copied, with the warning "Objekt <i>: Division durch 0; Das Objekt
// wird kopiert" (i from 0); the run goes on. The extremes are those of the elements that are
// numbers, found in vectors here.
ZK_EXPORT_UNDERSCORED(Norm) {
  return pixmora::dispatchImage([]<class TIn, class TOut>() {
    pixmora::passThrough<TIn, TOut>([](const auto& in, const auto& out, LONG i) {
      const pixmora::Extremes<TIn> e = pixmora::extremesInOrder(in.data, in.size());
      const double lo = static_cast<double>(e.lo), hi = static_cast<double>(e.hi);
      const double d = hi - lo;
      if (std::isinf(d) && std::isfinite(lo) && std::isfinite(hi)) {
        pixmora::WideNormRule<TIn> rule(lo, hi);
        pixmora::mapElements(in.data, out.data, in.size(), rule);
      } else if (d != 0 && d == d) {
        pixmora::NormRule<TIn> rule(lo, hi);
        pixmora::mapElements(in.data, out.data, in.size(), rule);
      } else {
        zkNMessages::zkSetWarning("Objekt %i: Division durch 0; Das Objekt wird kopiert", static_cast<int>(i));
        pixmora::CopyRule<TIn> copy;
        pixmora::mapElements(in.data, out.data, in.size(), copy);
      }
    });
  });
}
