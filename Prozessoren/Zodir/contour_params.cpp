#include "contour_params.hpp"

#include "zkVariantParams.h"

namespace zodir {

namespace {

constexpr int kCount = 13;

}  // namespace

void KonturParams::zkGetParams() {
  int32_t v[kCount];
  for (LONG i = 0; i < kCount; ++i) v[i] = zk::variantShort(i);
  struk_length = v[0], ausgabe = v[1], whichmorph = v[2], morph = v[3], umfang = v[4], flaeche = v[5],
  schwer = v[6], kompakt = v[7], umkreis = v[8], inkreis = v[9], symmetrie = v[10], picout = v[11], rect = v[12];
}

void KonturParams::zkGetDialogParams() {
  int v[kCount] = {};
  for (LONG i = 0; i < kCount; ++i) Parameter::zkGetParameter(i, &v[i]);
  struk_length = v[0], ausgabe = v[1], whichmorph = v[2], morph = v[3], umfang = v[4], flaeche = v[5],
  schwer = v[6], kompakt = v[7], umkreis = v[8], inkreis = v[9], symmetrie = v[10], picout = v[11], rect = v[12];
}

void KonturParams::zkSetParams() const {
  const int v[kCount] = {struk_length, ausgabe, whichmorph, morph,     umfang, flaeche, schwer,
                         kompakt,      umkreis, inkreis,    symmetrie, picout, rect};
  for (LONG i = 0; i < kCount; ++i) Parameter::zkSetParameter(i, v[i]);
}

int32_t KonturParams::featureCount() const {
  if (ausgabe != 2) return 0;
  return on(umfang) + on(flaeche) + 2 * on(schwer) + on(kompakt) + on(umkreis) + on(inkreis) + on(symmetrie) +
         4 * on(rect);
}

}  // namespace zodir
