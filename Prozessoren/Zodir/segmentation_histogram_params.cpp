#include "segmentation_histogram_params.hpp"

#include "zkEx.h"
#include "zkVariantParams.h"

namespace zodir {

void HistoParams::zkGetParams() {
  out = zk::variantLong(0);
  dosmooth = zk::variantLong(1);
  smooth = zk::variantLong(2);
  iteration = zk::variantLong(3);
  minima = zk::variantLong(4);
  down = zk::variantLong(5);
  up = zk::variantLong(6);
}

void HistoParams::zkGetDialogParams() {
  int v[7] = {};
  for (LONG i = 0; i < 7; ++i) Parameter::zkGetParameter(i, &v[i]);
  out = v[0], dosmooth = v[1], smooth = v[2], iteration = v[3], minima = v[4], down = v[5], up = v[6];
}

void HistoParams::zkSetParams() const {
  const int v[7] = {out, dosmooth, smooth, iteration, minima, down, up};
  for (LONG i = 0; i < 7; ++i) Parameter::zkSetParameter(i, v[i]);
}

void HistoParams::check() const {
  if (dosmooth == 0) return;
  if (iteration < 1) throw new zkProcEx("Die Anzahl der Iterationen muß >=1 sein.");
  if (smooth < 0) throw new zkProcEx("Der Glättungsbereich muß >=0 sein.");
}

}  // namespace zodir
