#pragma once
// The parameters of "Morphkernel": 49 longs "k1" .. "k49" (index 0 .. 48), the cells of a 7 x 7
// grid read row by row: index i is row i / 7, column i % 7; "k25" (index 24) is the centre.
// Read and written by the dialog; the compute export reads the cells with zkGetCells.
#include <array>
#include <cstdint>

#include "Grundel.h"

namespace tarnel {

inline constexpr int kGridSide = 7;
inline constexpr int kGridCells = kGridSide * kGridSide;
inline constexpr int kGridCentre = kGridCells / 2;

// One 8-bit value per grid cell, row by row; a cell is set when it is not 0.
using GridCells = std::array<BYTE, kGridCells>;

class StructuringElementParams {
 public:
  std::array<int32_t, kGridCells> k{};

  // Reads the 49 values with the long getter. A missing parameter or one of another type passes
  // the kernel's exception on ("Parameter konnten nicht gelesen werden (Falscher Datentyp).").
  void zkGetParams();
  // Writes the 49 values with the long setter, index 0 first.
  void zkSetParams() const;
  // Each value as the dialog's box shows it: 1 where the cell is active in the structuring
  // element the morphology processors read (its low 8 bits are 1), else 0. So a box shows what its
  // cell does and OK keeps it: 256 (an unset cell) shows clear, 257 ticked, and 2 (a cell
  // "Morphkernel" writes as 2, which no processor takes as active) clear.
  void showAsTicks();

  // The states the dialog's buttons give: every cell ticked; every cell clear except the centre,
  // so that the structuring element keeps its centre.
  static std::array<int32_t, kGridCells> allOn();
  static std::array<int32_t, kGridCells> allOff();
};

// The 49 cells as the compute export reads them: each parameter's value as the kernel holds it
// (any numeric kind; a floating value truncated toward zero), cut to its low 8 bits, so 256 gives
// an unset cell and 257 a cell holding 1. All 49 are read before anything is written; a missing
// parameter passes the kernel's exception on, and a floating NaN is refused:
//   "Der Parameter \"k<n>\" muss eine Zahl sein (angegeben: nan)."
GridCells zkGetCells();

}  // namespace tarnel
