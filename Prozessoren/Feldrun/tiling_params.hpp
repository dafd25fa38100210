#pragma once
// The 17 parameters of "Extrakt Mult", all of type code 2, by index:
//   0 x, 1 y             first column and row of the tiled window (when selx / sely is set)
//   2 startz, 6 endz     first and last matrix tiled, inclusive (when selz is set)
//   3 startpl, 7 endpl   first and last plane taken, inclusive (when selpl is set)
//   4 dx, 5 dy           tile width and height (when selx / sely is set)
//   8 selx, 9 sely, 10 selz, 11 selpl
//                        flags: not 0 the window above applies, 0 the whole extent
//   12 XCount, 13 YCount tiles per tile row, tile rows; below 1: as many as fit
//   14 YIncr, 15 XIncr   rows / columns from one tile to the next; below 1: the tile size
//   16 CreateName        flag: not 0 names every tile "<picture>, <n>. Region"
// Read by the compute export and by the dialog, which also checks and writes them.
#include <cstdint>
#include <string>

#include "zkParameter.h"

namespace feldrun {

struct ExtractMultParams {
  LONG endpl = 0;
  LONG dx = 0;
  LONG dy = 0;
  LONG endz = 0;
  int32_t selpl = 0;
  int32_t selx = 0;
  int32_t sely = 0;
  int32_t selz = 0;
  LONG startpl = 0;
  LONG x = 0;
  LONG y = 0;
  LONG startz = 0;
  LONG XCount = 0;
  LONG XIncr = 0;
  LONG YCount = 0;
  LONG YIncr = 0;
  int32_t CreateName = 1;

  // Reads parameters 0 to 16 in index order. A missing parameter, or one of another type code
  // than 2, passes the kernel's exception on (fields read before it keep their new values);
  // the parameter arrays are never changed.
  void zkGetParams();
  // Every field to its default: 0, and CreateName 1.
  void zkSetDefaults();
  // Writes the 17 fields as parameters 0 to 16, all or none (params_io.hpp).
  void zkSetParams() const;
  // Makes the parameter arrays hold exactly 17 long parameters, then writes the fields into
  // them. A kernel failure becomes zkProcEx "Die Standardparameter konnten nicht ordnungsgemäß
  // gesetzt werden.".
  void zkResetParams() const;
  // The dialog's checks of the switched-on windows, in order; the note of the first that fails,
  // "" when all pass. Nothing is compared with the data.
  std::string Check() const;
};

}  // namespace feldrun
