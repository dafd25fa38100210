// The compute export of "Extrakt" and its dispatcher.
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <type_traits>

#include "region.hpp"
#include "region_params.hpp"
#include "zkInterface.h"
#include "zkOutputFrame.h"
#include "zkProcExports.h"

namespace feldrun {

namespace {

using Coordinates = std::array<LONG, 4>;  // first column, first row, width, height

// A coordinate as a long: an integer as it is, a floating value truncated toward zero (10.9 is
// 10). Beyond the LONG range it saturates, and NaN counts as the lowest long, so that such a
// coordinate lies outside every picture and its range is replaced with the warning, where its
// low 32 bits (4294967306 is 10) would cut another region in silence.
template <class T>
LONG coordinate(T v) {
  if constexpr (std::is_integral_v<T>) {
    return zk::convert<LONG>(v);
  } else {
    const double d = std::trunc(static_cast<double>(v));
    if (!(d >= INT32_MIN)) return INT32_MIN;
    return d > INT32_MAX ? INT32_MAX : static_cast<LONG>(d);
  }
}

// Elements 0 to 3 of matrix k of the coordinate input (pin 1), each made a long (coordinate);
// none when the matrix holds fewer than four elements. Leaves pin 1 and matrix k selected.
template <class TROI>
std::optional<Coordinates> readCoordinates(LONG k) {
  zkInterface::zkSetPin(1);
  zkInterface::zkSetMatrix(k);
  const auto v = zkInterface::zkGetIView<TROI>();
  if (v.size() < 4) return std::nullopt;
  return Coordinates{coordinate(v.data[0]), coordinate(v.data[1]), coordinate(v.data[2]), coordinate(v.data[3])};
}

// One range of a matrix: [from, to) from start and extent when switched on, the whole size
// otherwise. Sets *defaulted when a bound had to be replaced.
void fitSpan(int32_t on, int64_t start, int64_t extent, int32_t size, int32_t* from, int32_t* to, bool* defaulted) {
  if (on == 0) {
    *from = 0;
    *to = size;
    return;
  }
  *defaulted |= fitStart(start, size, from);
  *defaulted |= fitEnd(*from + extent, *from, size, to);
}

// Cuts the selected region out of every selected matrix of input 0; see region_params.hpp for
// the parameters. A range that does not fit is replaced by its default with a warning: an object
// range once for the run, a column, row or plane range for each object whose own range it is, so
// that a later matrix cut as asked is not reported as defaulted (matrices of a stream may differ
// in size).
template <class TBild, class TROI, class TOut>
void ExtractAllg() {
  DExtractAllg p;
  p.GetParams();

  zk::passStreamMeta();
  zkInterface::zkSetMatrix(0);
  const LONG n = zkInterface::zkGetMCount();

  bool fromPin = false;
  LONG m = 0, length = 0;
  if (p.manual == 1) {
    zkInterface::zkSetPin(1);
    if (zkPin::zkGetIPinOccupied()) {
      fromPin = true;
      zkSafety::zkCompareMLength(1, -1);
      m = zkInterface::zkGetMCount();
      zkInterface::zkSetMatrix(0);
      length = m > 0 ? zkInterface::zkGetVecLength() : 0;
      if (length < 4 || m < 1)
        zkNMessages::zkSetWarning("Am 2. Pin liegen keine ROI-Koordinaten an. Das gesamte Bild wird als ROI angenommen.");
      if (m != n && m != 1) {
        zkNMessages::zkSetWarning(
            "Anzahl der Koordinatenpaare entspricht nicht der Bildanzahl. Die ersten Werte werden für alle Bilder "
            "verwendet.");
        m = 1;
      }
    }
  }

  int32_t s = 0, e = n;
  if (p.selObj != 0) {
    bool replaced = fitStart(p.startObj, n, &s);
    replaced |= fitEnd(int64_t{p.endObj} + 1, s, n, &e);
    if (replaced)
      zkNMessages::zkSetWarning(
          "Parameter für Objektauswahl außerhalb des gültigen Bereiches. Standardinitialisierungen  wurden gesetzt.");
  }

  std::optional<Coordinates> first;
  for (LONG b = s; b < e; ++b) {
    zkInterface::zkSetPin(0);
    zkInterface::zkSetMatrix(b);
    zkMInfo info;
    zkInfo::zkGetMInfo(&info);

    if (fromPin) {
      std::optional<Coordinates> c;
      if (length >= 4) {
        if (m > 1) {
          c = readCoordinates<TROI>(b);
        } else {
          if (b == s) first = readCoordinates<TROI>(0);
          c = first;
        }
      }
      // Without four coordinates (none at the pin, or a shorter later matrix while the input
      // checks are off) the whole picture is the region.
      p.selx = p.sely = c ? 1 : 0;
      if (c) {
        p.x = (*c)[0];
        p.y = (*c)[1];
        p.dx = (*c)[2];
        p.dy = (*c)[3];
      }
    }

    Region r;
    bool defaulted = false;
    fitSpan(p.selx, p.x, p.dx, info.x, &r.xs, &r.xe, &defaulted);
    fitSpan(p.sely, p.y, p.dy, info.y, &r.ys, &r.ye, &defaulted);
    if (p.SelPlanes != 0) {
      defaulted |= fitStart(p.StartPlane, info.planes, &r.ps);
      defaulted |= fitEnd(int64_t{p.EndPlane} + 1, r.ps, info.planes, &r.pe);
    } else {
      r.pe = info.planes;
    }
    if (defaulted)
      zkNMessages::zkSetWarning(
          "Objekt %i (%s): Wertebereichsüberschreitung der Parameter; Standardinitialisierungen  wurden gesetzt.",
          static_cast<int>(b + 1), static_cast<const char*>(info.name));

    zkMInfo outInfo;
    outInfo.x = r.xe - r.xs;
    outInfo.y = r.ye - r.ys;
    outInfo.planes = r.pe - r.ps;
    outInfo.name = info.name;
    outInfo.userdef = info.userdef;
    outInfo.zkSetUserDef(0, 0, r.xs);
    outInfo.zkSetUserDef(0, 1, r.ys);
    outInfo.zkSetUserDef(0, 2, r.xe - r.xs);
    outInfo.zkSetUserDef(0, 3, r.ye - r.ys);

    zkInterface::zkSetPin(0);
    zkInterface::zkSetMatrix(b);
    const auto in = zkInterface::zkGetIView<TBild>();
    zkInterface::zkSetMatrix(b - s);
    const auto out = zkInterface::zkGetOView<TOut>(&outInfo);
    copyRegion<TBild, TOut>(in, r, out);
  }
}

}  // namespace

}  // namespace feldrun

// Input 0, input 1 (read even when unconnected or unused) and output 0: BYTE, LONG, float or
// double each.
ZK_EXPORT_UNDERSCORED(ExtractAllg) {
  feldrun::RegionPins::dispatch([](auto bild, auto roi, auto out) {
    feldrun::ExtractAllg<zk::TypeOf<decltype(bild)>, zk::TypeOf<decltype(roi)>, zk::TypeOf<decltype(out)>>();
  });
  return 1;
}
