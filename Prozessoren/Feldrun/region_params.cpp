#include "region_params.hpp"

#include "params_io.hpp"

namespace feldrun {

void DExtractAllg::GetParams() {
  int32_t* const byIndex[] = {&x, &y, &startObj, &StartPlane, &dx, &dy, &endObj,
                              &EndPlane, &selx, &sely, &selObj, &SelPlanes, &manual};
  for (LONG i = 0; i < 13; ++i) *byIndex[i] = Parameter::zkGetParameter(i).lVal;
}

void DExtractAllg::SetParams() const {
  setLongParameters({x, y, startObj, StartPlane, dx, dy, endObj, EndPlane, selx, sely, selObj, SelPlanes, manual});
}

std::string DExtractAllg::Check() const {
  if (selx != 0) {
    if (x < 0) return "Geben Sie bitte einen Startwert für \"x\" größer gleich 0 ein!";
    if (dx < 1) return "Geben Sie bitte einen Wert für \"Breite\" größer 0 ein!";
  }
  if (sely != 0) {
    if (y < 0) return "Geben Sie bitte einen Startwert für \"y\" größer gleich 0 ein!";
    if (dy < 1) return "Geben Sie bitte einen Wert für \"Höhe\" größer 0 ein!";
  }
  if (selObj != 0) {
    if (startObj < 0) return "Geben Sie bitte einen Wert für \"Start Matrix\" größer gleich 0 ein!";
    if (endObj < 0) return "Geben Sie bitte einen Wert für \"Ende Matrix\" größer gleich 0 ein!";
    if (endObj < startObj) return "Geben Sie bitte einen Wert für \"Ende Matrix\" >= \"Start Matrix\" ein!";
  }
  if (SelPlanes != 0) {
    if (StartPlane < 0) return "Geben Sie bitte einen Wert für \"Start Plane\" größer gleich 0 ein!";
    if (EndPlane < 0) return "Geben Sie bitte einen Wert für \"Ende Plane\" größer gleich 0 ein!";
    if (EndPlane < StartPlane) return "Geben Sie bitte einen Wert für \"Ende Plane\" >= \"Start Plane\" ein!";
  }
  return "";
}

}  // namespace feldrun
