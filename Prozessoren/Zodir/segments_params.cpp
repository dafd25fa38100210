#include "segments_params.hpp"

#include "zkVariantParams.h"

namespace zodir {

void StreckenParams::zkGetParams() {
  whichout = zk::variantShort(0);
  deltax = zk::variantLong(1);
  fehlpixel = zk::variantLong(2);
  gradschwelle = zk::variantLong(3);
  minlength = zk::variantLong(4);
}

void StreckenParams::zkGetDialogParams() {
  // The output buttons show the choice a run makes of whichout's low 16 bits, so that 65537 shows
  // "&Strecken" and OK keeps the segments drawn, where it showed no button and OK stored -1.
  whichout = zk::dialogShort(0);
  int v[4] = {};
  for (LONG i = 1; i < 5; ++i) Parameter::zkGetParameter(i, &v[i - 1]);
  deltax = v[0], fehlpixel = v[1], gradschwelle = v[2], minlength = v[3];
}

void StreckenParams::zkSetParams() const {
  const int v[5] = {whichout, deltax, fehlpixel, gradschwelle, minlength};
  for (LONG i = 0; i < 5; ++i) Parameter::zkSetParameter(i, v[i]);
}

}  // namespace zodir
