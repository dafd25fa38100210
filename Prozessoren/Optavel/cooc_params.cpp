#include "cooc_params.hpp"

#include "zkEx.h"
#include "zkVariantParams.h"

namespace optavel {

namespace {

int32_t* fields(CoocParams& p, int i) {
  int32_t* const all[] = {&p.outtype, &p.winposx, &p.winposy, &p.winheight, &p.winwidth, &p.xincr,
                          &p.yincr,   &p.xcount,  &p.ycount,  &p.dist,      &p.depth};
  return all[i];
}

constexpr int kCount = 11;

}  // namespace

void CoocParams::zkGetParams() {
  for (int i = 0; i < kCount; ++i) *fields(*this, i) = zk::variantLong(i);
}

void CoocParams::zkSetParams() const {
  CoocParams copy = *this;
  for (int i = 0; i < kCount; ++i) zk::setVariant(i, *fields(copy, i));
}

void CoocParams::check() const {
  if (depth < 0 || depth > 8)
    throw new zkProcEx("Die Auflösung der Co-Occurrence-Matrix muss zwischen 0 und 8 Bit liegen (depth = %d).", depth);
  if (dist < 0) throw new zkProcEx("Der Abstand darf nicht negativ sein (dist = %d).", dist);
  if (xincr < 1 || yincr < 1)
    throw new zkProcEx("Die Schrittweiten müssen mindestens 1 sein (xincr = %d, yincr = %d).", xincr, yincr);
  if (winwidth < 1 || winheight < 1)
    throw new zkProcEx("Die Fenster müssen mindestens 1 x 1 Pixel groß sein (winwidth = %d, winheight = %d).",
                       winwidth, winheight);
}

}  // namespace optavel
