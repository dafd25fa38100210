#pragma once
// The parameters of "Korrelator", read by its compute export and by its dialog DlgKorrelator:
//   0 "TransRotScale"    long    search mechanism: 0 translation, 1 rotation, 2 scaling (only the
//                                translation is carried out); read as 0 when outside 0 to 2
//   1 "chkLevel"         long    "Maske verwenden", a hidden check box; used by no computation
//   2 "Level"            double  "Ebenen", a hidden edit; used by no computation
//   3 "DesOut"           long    what "Differenzbild" carries: 0 the image section at the match,
//                                1 the metric image, 2 the deviation image; read as 0 when
//                                outside 0 to 2
//   4 "ShowBoundingBox"  long    a frame of 255 around the match in the deviation image when not 0
#include <cstdint>

namespace classifier {

class KorrelatorParams {
 public:
  int32_t chkLevel = 1;
  int32_t DesOut = 0;
  double Level = 0;
  int32_t TransRotScale = 0;
  int32_t ShowBoundingBox = 0;

  // All five in index order: "TransRotScale" and "DesOut" with the range read (outside 0 to 2
  // gives 0), the others with the plain typed reads (long, double, long). A missing parameter, or
  // one whose type code is not 2 (4 for "Level"), passes the kernel's exception on
  // ("Parameter konnten nicht gelesen werden (Falscher Datentyp)."), also for the two that no
  // computation uses; the fields read before it keep their new values.
  void zkGetParams();
  // All five with the typed writes (int, int, double, int, int), index 0 first; no range applied.
  void zkSetParams() const;
};

}  // namespace classifier
