#include "segments_params.hpp"

#include "param_values.hpp"

namespace zodir {

void StreckenParams::zkGetParams() {
  whichout = paramShort(0);
  deltax = paramLong(1);
  fehlpixel = paramLong(2);
  gradschwelle = paramLong(3);
  minlength = paramLong(4);
}

void StreckenParams::zkGetDialogParams() {
  int v[5] = {};
  for (LONG i = 0; i < 5; ++i) Parameter::zkGetParameter(i, &v[i]);
  whichout = v[0], deltax = v[1], fehlpixel = v[2], gradschwelle = v[3], minlength = v[4];
}

void StreckenParams::zkSetParams() const {
  const int v[5] = {whichout, deltax, fehlpixel, gradschwelle, minlength};
  for (LONG i = 0; i < 5; ++i) Parameter::zkSetParameter(i, v[i]);
}

}  // namespace zodir
