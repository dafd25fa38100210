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
  // Shown as a run reads them, by their low 16 bits, the switches ticked exactly where a run takes
  // them as on: 65536 shows clear, a 2 clear, 65537 ticked or its button 1.
  struk_length = zk::dialogShort(0);
  ausgabe = zk::dialogShort(1);
  whichmorph = zk::dialogShort(2);
  morph = zk::dialogTick(3, on);
  umfang = zk::dialogTick(4, on);
  flaeche = zk::dialogTick(5, on);
  schwer = zk::dialogTick(6, on);
  kompakt = zk::dialogTick(7, on);
  umkreis = zk::dialogTick(8, on);
  inkreis = zk::dialogTick(9, on);
  symmetrie = zk::dialogTick(10, on);
  picout = zk::dialogShort(11);
  rect = zk::dialogTick(12, on);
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
