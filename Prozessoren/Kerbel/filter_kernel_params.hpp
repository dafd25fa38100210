#pragma once
// The parameters of "Filterkernel": 121 doubles "k1" to "k121", the weights of an 11 x 11 grid
// row by row. Parameter i (from 0) is the weight of grid row i / 11, column i % 11: "k1" top left,
// "k61" the middle cell, "k121" bottom right.
#include <array>

#include "zkParameter.h"

namespace kerbel {

inline constexpr int kGridSide = 11;
inline constexpr int kGridCells = kGridSide * kGridSide;

class FilterKernelParams {
 public:
  std::array<double, kGridCells> k{};  // all 0 until read

  // Reads every weight from the value word of its VARIANT, whatever its type tag says (the
  // parameters are declared double). A missing parameter passes the kernel's exception on.
  void zkGetWeights();
  // Reads every weight with the typed double getter: a parameter of another type fails with
  // "Parameter konnten nicht gelesen werden (Falscher Datentyp).", a missing one with "Parameter
  // konnten nicht gelesen werden." (the kernel's texts). Nothing is repaired.
  void zkGetParams();
  // Writes every weight with the double setter, "k1" first.
  void zkSetParams() const;
};

}  // namespace kerbel
