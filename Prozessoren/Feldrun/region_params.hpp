#pragma once
// The parameters of "Extrakt", by index, all of type code 2:
//   0 x, 1 y             first column and row of the region, from 0
//   2 startObj           first matrix of the stream, from 0
//   3 StartPlane         first plane, from 0
//   4 dx, 5 dy           width and height of the region
//   6 endObj, 7 EndPlane last matrix and last plane, inclusive
//   8 selx, 9 sely, 10 selObj, 11 SelPlanes
//                        not 0: the range above applies; 0: the whole extent
//   12 manual            exactly 1: x, y, dx, dy (and selx, sely) come from the input
//                        "ROI - Koordinaten" when it is connected; any other value: from here
// Read by the compute export and by the dialog, which also checks and writes them.
#include <cstdint>
#include <string>

#include "zkInterface.h"

namespace feldrun {

class DExtractAllg : public zkInterface {
 public:
  int32_t dx = 0;
  int32_t dy = 0;
  int32_t endObj = 0;
  int32_t selx = 0;
  int32_t sely = 0;
  int32_t selObj = 0;
  int32_t x = 0;
  int32_t y = 0;
  int32_t startObj = 0;
  int32_t SelPlanes = 0;
  int32_t EndPlane = 0;
  int32_t StartPlane = 0;
  int32_t manual = -1;  // no source chosen until GetParams

  // Reads parameters 0 to 12 through their VARIANTs, taking the 32-bit value word whatever the
  // type tag says. A missing or unreadable parameter passes the kernel's exception on (fields
  // read before it keep their new values).
  void GetParams();
  // Writes the 13 fields as long parameters 0 to 12, all or none (params_io.hpp).
  void SetParams() const;
  // The dialog's checks of the switched-on ranges, in order; the note of the first that fails,
  // "" when all pass. Nothing is compared with the data.
  std::string Check() const;
};

}  // namespace feldrun
