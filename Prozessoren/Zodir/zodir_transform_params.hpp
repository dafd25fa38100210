#pragma once
// The nineteen parameters of "Zodir Geraden", by index (type code 2 for the integers, 4 for the
// doubles):
//
//    0 minlength       int     absolute mode: least vote count of a surviving cell
//    1 deltay          double  cleaning: half-width along the distance axis, pixels
//    2 solution        double  width of an angle cell, degrees
//    3 deltax          double  cleaning: half-width along the angle axis, degrees
//    4 winkelmin       double  lower end of the angle window (closed), degrees
//    5 winkelmax       double  upper end of the angle window (open), degrees
//    6 schwelle        double  percent and regional modes: percentage of the maximum
//    7 radio1          switch  0 absolute threshold, 1 relative threshold
//    8 radio3          switch  with radio1 1: 0 percent of the global maximum, 1 regional
//    9 bereiche_r      int     regions along the distance axis
//   10 bereiche_phi    int     regions along the angle axis
//   11 minlengthlocal  int     regional mode: least vote count of a cell
//   12 gradschwelle    int     least gradient magnitude that votes
//   13 whichout        switch  0 writes Houghdaten, 1 the statistics vector
//   14 solution_r      double  width of a distance cell, pixels
//   15 cleanaccu       switch  1 runs the accumulator cleaning
//   16 statmaxlength   flag    not 0: the statistics vector holds the maximum vote count
//   17 statcount       flag    not 0: ... the line count
//   18 statcountaftercleanaccu  flag  not 0: ... the line count after cleaning
//
// For a run the integers come from the 32-bit value words, switches and flags from their low 16
// bits (signed), the doubles from the double value words, whatever the VARIANTs' tags say.
#include <cstdint>

namespace zodir {

class ZodirParams {
 public:
  int32_t minlength = 20;
  double deltay = 5;
  double solution = 5;
  double deltax = 2;
  double winkelmin = 0;
  double winkelmax = 180;
  double schwelle = 70;
  int32_t radio1 = 0;
  int32_t radio3 = 0;
  int32_t bereiche_r = 10;
  int32_t bereiche_phi = 10;
  int32_t minlengthlocal = 20;
  int32_t gradschwelle = 10;
  int32_t whichout = 0;
  double solution_r = 1;
  int32_t cleanaccu = 1;
  int32_t statmaxlength = 1;
  int32_t statcount = 1;
  int32_t statcountaftercleanaccu = 1;

  // For a run: all nineteen, in index order.
  void zkGetParams();
  // For the dialog: the typed reads in index order (the kernel refuses another type code), the
  // switches and flags by their low 16 bits as a run takes them, and the cleaning switch and the
  // flags as their boxes show them: 1 where cleaningOn or statisticOn, else 0.
  void zkGetDialogParams();
  // Writes all nineteen in index order.
  void zkSetParams() const;

  // The checks made once per call, before the first matrix; the first that fails throws its
  // zkProcEx:
  //   1 "Die Winkelschrittweite muß größer als Null Grad und kleiner als 180 Grad sein, bzw.
  //     kleiner als der gewählte Winkelbereich der Houghtransformation."
  //                         solution 0 or 180, or not within winkelmax - winkelmin
  //   2 "Die Winkelangaben müssen positiv sein."             winkelmin or winkelmax below 0
  //   3 "Der minimale Winkel muß kleiner als der maximale Winkel sein."
  //   4 "Die minimale Streckenlänge in Prozent vom Maximum muß >=0 und <= 100 sein."
  //   5 "Die minimale Abweichung im Winkel muß >0- und <180 sein, bzw. sie darf nicht größer als
  //     der gewählte Winkelausschnitt sein."
  //                         deltax below 0, above 180 / solution, or above
  //                         (winkelmax - winkelmin) / solution
  //   6 "Die Anzahl der Bereiche in r und in Phi muß mindestens 1 sein."
  // A value that is not a number fails the test it takes part in. After them solution is above
  // 0 and the angle window holds at least one cell.
  void validate() const;
  // The warnings of the switch values that choose no case, said once per call after the last
  // matrix: radio1 outside 0 and 1, or radio1 1 with radio3 outside 0 and 1 (no thresholding),
  // and whichout outside 0 and 1 (no output). A cleanaccu other than 1 does not clean.
  void warnUnchosen() const;

  // The thresholding modes; any other pair of radio1 and radio3 thresholds nothing.
  bool absoluteMode() const { return radio1 == 0; }
  bool percentMode() const { return radio1 == 1 && radio3 == 0; }
  bool regionalMode() const { return radio1 == 1 && radio3 == 1; }
  // Whether the cleaning switch is on (1 alone), and a statistics flag (any value but 0).
  static bool cleaningOn(int32_t switchValue) { return switchValue == 1; }
  static bool statisticOn(int32_t flag) { return flag != 0; }
  // Whether the cleaning runs: cleanaccu on and a half-width that is not 0.
  bool cleans() const { return cleaningOn(cleanaccu) && (deltax != 0 || deltay != 0); }
};

}  // namespace zodir
