#pragma once
// The thirteen parameters of "Kontur Erkennung", all of type code 2, by index:
//
//    0 struk_length  edge length of the square smoothing window; half-width (struk_length - 1) / 2
//    1 ausgabe       0 spot images, 1 contour images, 2 feature vectors; any other writes none
//    2 whichmorph    smoothing kind: 0 opening, 1 erosion alone; any other value: none
//    3 morph         1 switches the smoothing on
//    4 umfang        feature perimeter
//    5 flaeche       feature area
//    6 schwer        feature centroid (column, row)
//    7 kompakt       feature compactness
//    8 umkreis       feature circumscribed radius
//    9 inkreis       feature inscribed radius
//   10 symmetrie     feature symmetry
//   11 picout        spots and contours: 0 one colour picture per image, else one picture per region
//   12 rect          feature bounding rectangle (left, top, right, bottom)
//
// For a run every value is the low 16 bits of the stored value word taken as a signed number
// (65537 reads 1), whatever the VARIANT's tag says. The smoothing and feature switches are on when
// they are exactly 1.
#include <cstdint>

namespace zodir {

class KonturParams {
 public:
  int32_t struk_length = 3;
  int32_t ausgabe = 0;
  int32_t whichmorph = 0;
  int32_t morph = 1;
  int32_t umfang = 1;
  int32_t flaeche = 1;
  int32_t schwer = 1;
  int32_t kompakt = 1;
  int32_t umkreis = 1;
  int32_t inkreis = 1;
  int32_t symmetrie = 1;
  int32_t picout = 0;
  int32_t rect = 1;

  // For a run: all thirteen in index order, as 16-bit values. Fewer than thirteen parameters
  // pass the kernel's "Parameter konnten nicht gelesen werden." on.
  void zkGetParams();
  // For the dialog: the typed reads in index order (the kernel refuses another type code), each
  // taken by its low 16 bits as a run takes it, and morph and the feature switches as their boxes
  // show them: 1 where `on`, else 0.
  void zkGetDialogParams();
  // Writes all thirteen in index order.
  void zkSetParams() const;

  // Half-width of the smoothing window, truncated toward zero (3 and 4 give 1, 2 gives 0, 0 and
  // below give 0 or less: no smoothing); formed in 64 bits, so that no 32-bit length (as the
  // dialog holds it) overflows.
  int32_t halfWidth() const { return static_cast<int32_t>((int64_t{struk_length} - 1) / 2); }
  // Values per feature vector: 0 unless ausgabe is 2; then one per switch from umfang to
  // symmetrie that is on, one more for schwer, four for rect (12 with the defaults).
  int32_t featureCount() const;

  // Whether the smoothing switch or a feature switch is on.
  static bool on(int32_t featureSwitch) { return featureSwitch == 1; }
};

}  // namespace zodir
