// The compute export of "Zodir Geraden" and its dispatcher.
#include "zodir_transform.hpp"

#include <exception>
#include <limits>
#include <utility>

#include "houghdaten.hpp"
#include "matrix_loop.hpp"
#include "zkEx.h"
#include "zkProcExports.h"
#include "zkOutputRange.h"
#include "zkSideRefusal.h"

namespace zodir {

namespace {

// The elements of the largest matrix, the Houghdaten one included.
constexpr double kMaxMatrixElements = std::numeric_limits<int32_t>::max();

// The accumulator of D x B cells; sizes whose Houghdaten matrix would not fit the 32-bit element
// count, or memory running out, end the call with the basic library's "Allokation
// fehlgeschlagen!".
ZodirAccumulator makeAccumulator(const HoughCells& cells) {
  if (!(cells.angles >= 1 && cells.distances >= 1 &&
        (cells.distances + kHoughTailRows) * cells.angles <= kMaxMatrixElements))
    throw new zkKnlEx("Allokation fehlgeschlagen!");
  try {
    return ZodirAccumulator(static_cast<int32_t>(cells.distances), static_cast<int32_t>(cells.angles));
  } catch (const std::exception&) {
    throw new zkKnlEx("Allokation fehlgeschlagen!");
  }
}

// The per-matrix checks, in this order, once the matrix information is read:
//   "Es liegen wahrscheinlich keine Bilddaten an, x>0, y>0, Planes=2."   an empty matrix
//   "Der Winkelbereich von winkelmin ... ergibt ... Winkelzellen; zulässig sind höchstens ..."
//                          more than 2^24 angle cells (a finite winkelmax such as 1e308)
//   "Die Auflösung in r muß größer 0 und kleiner als das maximal mögliche r sein."
//                          solution_r not above 0; in the regional mode also D not above it
//   "Die Auflösung in r solution_r ... ergibt ... Abstandszellen; mit ... Winkelzellen sind das
//   mehr als die ... Elemente, die eine Matrix aufnehmen kann."
//                          D + 4 rows of B cells beyond the 2^31 - 1 elements of a matrix
//   "Der minimale Abstand darf nicht größer als die maximal mögliche Streckenlänge in diesem Bild
//   sein."                 D below deltay, or deltay not a number
//   "Es werden Daten aus dem Gradientenfilter erwartet, Planes=2."
//   "Die Anzahl der Bereiche in r überschreitet die maximal durch die Bildgröße vorgegebene
//   Zahl."                 radio3 1 and bereiche_r not below D
//   "Die Anzahl der Bereiche in Phi überschreitet die maximale mögliche Anzahl, welche durch
//   ((Phi max)-(Phi min))/(Auflösung in Phi) gegeben ist."
//                          the regional mode and bereiche_phi not below B
constexpr int kMaxAngleCells = 1 << 24;

HoughCells checkMatrix(const zkMInfo& info, const ZodirParams& p) {
  if (info.x < 1 || info.y < 1 || info.planes < 1)
    throw new zkProcEx("Es liegen wahrscheinlich keine Bilddaten an, x>0, y>0, Planes=2.");
  const HoughCells cells = houghCells(info.x, info.y, p.winkelmin, p.winkelmax, p.solution, p.solution_r);
  // An angle window or a step that asks for more cells than a matrix holds is the user's value,
  // not a shortage of memory.
  if (!(cells.angles <= kMaxAngleCells))
    throw new zkProcEx("Der Winkelbereich von winkelmin %g bis winkelmax %g ergibt mit der Schrittweite solution %g "
                       "%g Winkelzellen; zulässig sind höchstens %d.",
                       p.winkelmin, p.winkelmax, p.solution, cells.angles, kMaxAngleCells);
  if (!(p.solution_r > 0) || (p.regionalMode() && !(cells.distances > p.solution_r)))
    throw new zkProcEx("Die Auflösung in r muß größer 0 und kleiner als das maximal mögliche r sein.");
  // Likewise a distance resolution so fine that the accumulator with its tail rows would hold
  // more elements than a matrix holds.
  if (!((cells.distances + kHoughTailRows) * cells.angles <= kMaxMatrixElements))
    throw new zkProcEx("Die Auflösung in r solution_r %g ergibt für ein Bild von %d x %d Punkten %g Abstandszellen; "
                       "mit %g Winkelzellen sind das mehr als die %.0f Elemente, die eine Matrix aufnehmen kann.",
                       p.solution_r, static_cast<int>(info.x), static_cast<int>(info.y), cells.distances,
                       cells.angles, kMaxMatrixElements);
  if (!(p.deltay <= cells.distances))
    throw new zkProcEx("Der minimale Abstand darf nicht größer als die maximal mögliche Streckenlänge in diesem Bild sein.");
  if (info.planes != 2) throw new zkProcEx("Es werden Daten aus dem Gradientenfilter erwartet, Planes=2.");
  if (p.radio3 == 1 && p.bereiche_r >= cells.distances)
    throw new zkProcEx("Die Anzahl der Bereiche in r überschreitet die maximal durch die Bildgröße vorgegebene Zahl.");
  if (p.regionalMode() && p.bereiche_phi >= cells.angles)
    throw new zkProcEx(
        "Die Anzahl der Bereiche in Phi überschreitet die maximale mögliche Anzahl, welche durch ((Phi max)-(Phi "
        "min))/(Auflösung in Phi) gegeben ist.");
  return cells;
}

// The angle window that a Houghdaten matrix of TOut carries in its tail rows, refused where the
// type cannot hold it as its conversion stores it (truncated in LONG and BYTE): winkelmax 360
// was kept as the BYTE 104 and 1e308 as a LONG without meaning, and "Strecken Detektion" spread
// its lines over another window without a word.
template <class TOut>
void refuseUnheldAngles(const ZodirParams& p) {
  for (const auto& [name, value] : {std::pair{"winkelmin", p.winkelmin}, std::pair{"winkelmax", p.winkelmax}})
    if (!zk::holdsValue<TOut>(value))
      throw new zkProcEx("%s", zk::unheldParameterText(name, value, 1, "Houghdaten").c_str());
}

template <class TOut>
void writeHoughdaten(const ZodirAccumulator& acc, const HoughTail& tail, zkMInfo& outInfo) {
  outInfo.x = acc.columns();
  outInfo.y = acc.rows() + kHoughTailRows;
  outInfo.planes = 1;
  const auto out = zkInterface::zkGetOView<TOut>(&outInfo);
  for (int32_t i = 0; i < acc.rows(); ++i) zk::convertRow(acc.row(i), out.row(i), static_cast<size_t>(acc.columns()));
  writeHoughTail(out, tail);
}

// One row per set flag, in the order maximum vote count, line count, line count after
// cleaning; with no flag set the kernel refuses the empty matrix.
template <class TOut>
void writeStatistics(const ZodirParams& p, const int32_t (&values)[3], zkMInfo& outInfo) {
  const bool flags[3] = {ZodirParams::statisticOn(p.statmaxlength), ZodirParams::statisticOn(p.statcount),
                         ZodirParams::statisticOn(p.statcountaftercleanaccu)};
  outInfo.x = 1;
  outInfo.y = flags[0] + flags[1] + flags[2];
  outInfo.planes = 1;
  TOut* out = zkInterface::zkGetOView<TOut>(&outInfo).data;
  for (int k = 0; k < 3; ++k)
    if (flags[k]) *out++ = zk::convert<TOut>(values[k]);
}

// The parameters are validated before the first matrix; every input matrix then gives the
// output matrix of its index (Houghdaten or the statistics vector) with its name and user data,
// and the output stream takes the input stream's name and user data. A picture height or width
// that a Houghdaten matrix of TOut cannot hold in its tail rows is refused before the first
// matrix: kept as its low 8 bits in a BYTE matrix (480 as 224), it gave "Strecken Detektion"
// another picture to draw its lines in, without a word; an angle of the window it cannot hold
// likewise, where there is a matrix (refuseUnheldAngles). A whichout outside 0 and 1 writes no
// output matrix, and a radio1 and radio3 that choose no mode threshold nothing; both are said in
// a warning after the last matrix.
template <class TIn, class TOut>
void zodir() {
  ZodirParams p;
  p.zkGetParams();
  p.validate();
  if (p.whichout == 0) {
    zk::refuseUnheldSides<TOut>(1, "Houghdaten");
    if (zkInterface::zkGetMCount() > 0) refuseUnheldAngles<TOut>(p);  // pin 0 is selected
  }
  LONG images = 0;
  forEachInputMatrix<TIn>([&](const zkMatrixView<const TIn>& in, zkMInfo& info, LONG) {
    ++images;
    zkMInfo outInfo;
    info.CopyName(&outInfo);
    info.CopyUserDef(&outInfo);

    ZodirAccumulator acc = makeAccumulator(checkMatrix(info, p));
    voteZodir(in, VoteGeometry::of(p, info.x), acc);
    const int32_t lines = thresholdZodir(acc, p);
    const int32_t kept = p.cleans() ? cleanZodir(acc, p) : lines;

    if (p.whichout == 0)
      writeHoughdaten<TOut>(acc, {info.y, info.x, p.winkelmin, p.winkelmax}, outInfo);
    else if (p.whichout == 1)
      writeStatistics<TOut>(p, {acc.maximum, lines, kept}, outInfo);
  });
  if (images > 0) p.warnUnchosen();
}

}  // namespace

}  // namespace zodir

// Input 0 and output 0: BYTE, LONG, float or double each.
ZK_EXPORT_UNDERSCORED(zodirFkt) {
  zodir::ZodirPins::dispatch([](auto in, auto out) {
    zodir::zodir<zk::TypeOf<decltype(in)>, zk::TypeOf<decltype(out)>>();
  });
  return 1;
}
