#include "structuring_element_params.hpp"

#include <string>

#include "zkConvert.h"
#include "zkFiniteCheck.h"
#include "zkParameter.h"

namespace tarnel {

void StructuringElementParams::zkGetParams() {
  for (int i = 0; i < kGridCells; ++i) Parameter::zkGetParameter(i, &k[static_cast<size_t>(i)]);
}

void StructuringElementParams::zkSetParams() const {
  for (int i = 0; i < kGridCells; ++i) Parameter::zkSetParameter(i, k[static_cast<size_t>(i)]);
}

void StructuringElementParams::showAsTicks() {
  for (int32_t& v : k) v = (v & 0xFF) == 1 ? 1 : 0;
}

std::array<int32_t, kGridCells> StructuringElementParams::allOn() {
  std::array<int32_t, kGridCells> states;
  states.fill(1);
  return states;
}

std::array<int32_t, kGridCells> StructuringElementParams::allOff() {
  std::array<int32_t, kGridCells> states{};
  states[kGridCentre] = 1;
  return states;
}

namespace {

// A floating value of NaN, an infinity or one beyond 64 bits would be an unset cell in silence: it
// is refused, naming the cell.
BYTE lowByte(const VARIANT& v, int index) {
  const auto number = [&](double d) {
    zk::checkHeldFor<BYTE>(("k" + std::to_string(index + 1)).c_str(), d);
    return zk::convert<BYTE>(d);
  };
  switch (v.vt) {
    case VT_UI1: return v.bVal;
    case VT_I2: return zk::convert<BYTE>(v.iVal);
    case VT_R4: return number(v.fltVal);
    case VT_R8: return number(v.dblVal);
    default: return zk::convert<BYTE>(v.lVal);
  }
}

}  // namespace

GridCells zkGetCells() {
  GridCells cells{};
  for (int i = 0; i < kGridCells; ++i) cells[static_cast<size_t>(i)] = lowByte(Parameter::zkGetParameter(i), i);
  return cells;
}

}  // namespace tarnel
