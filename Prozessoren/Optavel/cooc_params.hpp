#pragma once
// The eleven parameters of "Cooc", by index, all of type code 2 and read as the 32-bit integer of
// their VARIANT: 0 "outtype" (0 the seven features, any other value the matrix), 1 "winposx",
// 2 "winposy", 3 "winheight", 4 "winwidth", 5 "xincr", 6 "yincr", 7 "xcount", 8 "ycount",
// 9 "dist", 10 "depth". Written as VT_I4.
#include <cstdint>

namespace optavel {

class CoocParams {
 public:
  int32_t outtype = 0, winposx = 0, winposy = 0, winheight = 0, winwidth = 0, xincr = 0, yincr = 0, xcount = 0,
          ycount = 0, dist = 0, depth = 0;

  void zkGetParams();
  void zkSetParams() const;
  // Refuses, as zkProcEx, values for which the windows would not lie inside the image or the
  // grid would not advance:
  //   "Die Auflösung der Co-Occurrence-Matrix muss zwischen 0 und 8 Bit liegen (depth = <n>)."
  //   "Der Abstand darf nicht negativ sein (dist = <n>)."
  //   "Die Schrittweiten müssen mindestens 1 sein (xincr = <n>, yincr = <n>)."
  //   "Die Fenster müssen mindestens 1 x 1 Pixel groß sein (winwidth = <n>, winheight = <n>)."
  void check() const;
};

}  // namespace optavel
