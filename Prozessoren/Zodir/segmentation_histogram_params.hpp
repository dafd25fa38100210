#pragma once
// The seven parameters of "Histo Segmentation", all of type code 2, by index: 0 "out" (0 the
// histogram picture, any other value the histogram vector), 1 "dosmooth" (not 0: smooth),
// 2 "smooth" (half width of the smoothing window in bins), 3 "iteration" (smoothing passes),
// 4 "minima" (not 0: search and mark minima), 5 "down" (falling steps before a valley), 6 "up"
// (rising steps after them).
#include <cstdint>

namespace zodir {

class HistoParams {
 public:
  int32_t out = 0;
  int32_t dosmooth = 1;
  int32_t smooth = 10;
  int32_t iteration = 2;
  int32_t minima = 1;
  int32_t down = 10;
  int32_t up = 10;

  // For a run: the 32-bit integers of the value words.
  void zkGetParams();
  // For the dialog: the typed reads, in index order (type code 2 required).
  void zkGetDialogParams();
  // Writes all seven in index order.
  void zkSetParams() const;

  // With smoothing on, throws zkProcEx
  //   "Die Anzahl der Iterationen muß >=1 sein."   for "iteration" below 1,
  //   "Der Glättungsbereich muß >=0 sein."         for "smooth" below 0.
  void check() const;
};

}  // namespace zodir
