#include "structuring_element_params.hpp"

#include "zkConvert.h"
#include "zkParameter.h"

namespace tarnel {

void StructuringElementParams::zkGetParams() {
  for (int i = 0; i < kGridCells; ++i) Parameter::zkGetParameter(i, &k[static_cast<size_t>(i)]);
}

void StructuringElementParams::zkSetParams() const {
  for (int i = 0; i < kGridCells; ++i) Parameter::zkSetParameter(i, k[static_cast<size_t>(i)]);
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

BYTE lowByte(const VARIANT& v) {
  switch (v.vt) {
    case VT_UI1: return v.bVal;
    case VT_I2: return zk::convert<BYTE>(v.iVal);
    case VT_R4: return zk::convert<BYTE>(v.fltVal);
    case VT_R8: return zk::convert<BYTE>(v.dblVal);
    default: return zk::convert<BYTE>(v.lVal);
  }
}

}  // namespace

GridCells zkGetCells() {
  GridCells cells{};
  for (int i = 0; i < kGridCells; ++i) cells[static_cast<size_t>(i)] = lowByte(Parameter::zkGetParameter(i));
  return cells;
}

}  // namespace tarnel
