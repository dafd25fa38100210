#include "tiling_params.hpp"

#include "params_io.hpp"
#include "zkEx.h"

namespace feldrun {

void ExtractMultParams::zkGetParams() {
  int32_t* const byIndex[] = {&x,    &y,    &startz, &startpl, &dx,     &dy,     &endz,   &endpl, &selx,
                              &sely, &selz, &selpl,  &XCount,  &YCount, &YIncr,  &XIncr,  &CreateName};
  for (LONG i = 0; i < 17; ++i) Parameter::zkGetParameter(i, byIndex[i]);
}

void ExtractMultParams::zkSetDefaults() { *this = ExtractMultParams(); }

void ExtractMultParams::zkSetParams() const {
  setLongParameters(
      {x, y, startz, startpl, dx, dy, endz, endpl, selx, sely, selz, selpl, XCount, YCount, YIncr, XIncr, CreateName});
}

void ExtractMultParams::zkResetParams() const {
  try {
    Parameter::zkSetPCount(17);
    for (LONG i = 0; i < 17; ++i) Parameter::zkSetPType(i, zkLONG);
    zkSetParams();
  } catch (zkEx* e) {
    delete e;
    throw new zkProcEx("Die Standardparameter konnten nicht ordnungsgemäß gesetzt werden.");
  }
}

std::string ExtractMultParams::Check() const {
  if (selx != 0) {
    if (x < 0) return "Geben Sie bitte einen Startwert für \"x\" größer gleich 0 ein!";
    if (dx < 1) return "Geben Sie bitte einen Wert für \"Width\" größer 0 ein!";
    if (XCount < 0) return "Geben Sie bitte einen Wert für \"X Count\" größer gleich 0 ein!";
    if (XIncr < 0) return "Geben Sie bitte einen Wert für \"X Incr.\" größer gleich 0 ein!";
  }
  if (sely != 0) {
    if (y < 0) return "Geben Sie bitte einen Startwert für \"y\" größer gleich 0 ein!";
    if (dy < 1) return "Geben Sie bitte einen Wert für \"Height\" größer 0 ein!";
    if (YCount < 0) return "Geben Sie bitte einen Wert für \"Y Count\" größer gleich 0 ein!";
    if (YIncr < 0) return "Geben Sie bitte einen Wert für \"Y Incr.\" größer gleich 0 ein!";
  }
  if (selz != 0) {
    if (startz < 0) return "Geben Sie bitte einen Wert für \"Start Matrix\" größer gleich 0 ein!";
    if (endz < 0) return "Geben Sie bitte einen Wert für \"Ende Matrix\" größer gleich 0 ein!";
    if (endz < startz) return "Geben Sie bitte einen Wert für \"Ende Matrix\" >= \"Start Matrix\" ein!";
  }
  if (selpl != 0) {
    if (startpl < 0) return "Geben Sie bitte einen Wert für \"Start Plane\" größer gleich 0 ein!";
    if (endpl < 0) return "Geben Sie bitte einen Wert für \"Ende Plane\" größer gleich 0 ein!";
    if (endpl < startpl) return "Geben Sie bitte einen Wert für \"Ende Plane\" >= \"Start Plane\" ein!";
  }
  return "";
}

}  // namespace feldrun
