// The compute export of "Kontur Erkennung" and its dispatcher.
#include "contour.hpp"

#include <algorithm>
#include <cstring>

#include "contour_features.hpp"
#include "contour_outputs.hpp"
#include "contour_params.hpp"
#include "contour_ranges.hpp"
#include "contour_regions.hpp"
#include "matrix_loop.hpp"
#include "zkSwitchCheck.h"
#include "zkProcExports.h"
#include "zkWorkPool.h"

namespace zodir {

namespace {

// The protocol line of an image whose histogram vector marks no minimum. The image's name comes
// from the data and is an argument, never a format; it is cut (at a character boundary) so that
// the whole line fits the kernel's 1023 bytes.
void reportNoMinima(LONG image, const char* name) {
  constexpr size_t kRoom = 1023 - 100;  // the rest of the line takes less than 100 bytes
  size_t length = std::strlen(name);
  if (length > kRoom) {
    length = kRoom;
    while (length > 0 && (static_cast<unsigned char>(name[length]) & 0xc0) == 0x80) --length;
  }
  zkNMessages::zkWriteProtocol(
      "%i, %.*s: Keine Minima im Histogrammvektor gefunden. Standardwert 128 für Minimum gesetzt.\r\n",
      static_cast<int>(image + 1), static_cast<int>(length), name);
}

// The histogram vector of image i (input pin 1, matrix i), after its shape check.
template <class THisto>
zkMatrixView<const THisto> histogramVector() {
  zkMInfo info;
  zkInfo::zkGetMInfo(&info);
  if (info.x != 1 || info.y != 256 || info.planes != 1)
    throw new zkProcEx(
        "Es liegt am zweiten Inputpin wahrscheinlich kein Histogrammvector an, InInfo2.X=1, InInfo2.Y=256, "
        "InInfo2.Planes=1.");
  return zkInterface::zkGetIView<THisto>();
}

// Spots (ausgabe 0) or contours (1): one colour picture at the image's own matrix number
// (picout 0), or one single-plane picture per region numbered on by `counter`.
template <class TOut>
void writePictures(const KonturParams& p, const LabelPlane& regions, int32_t n, zkMInfo& outInfo, LONG& counter) {
  std::vector<uint8_t> mask;
  if (p.ausgabe == 1) mask = contourMask(regions);
  const std::vector<uint8_t>* contour = p.ausgabe == 1 ? &mask : nullptr;
  outInfo.x = regions.width();
  outInfo.y = regions.height();
  zkInterface::zkSetPin(0);
  if (p.picout == 0) {
    outInfo.planes = 3;
    drawColourPicture(regions, contour, zkInterface::zkGetOView<TOut>(&outInfo));
    return;
  }
  outInfo.planes = 1;
  const RegionPixels pixels(regions, n);
  for (int32_t r = 1; r <= n; ++r) {
    zkInterface::zkSetPin(0);
    zkInterface::zkSetMatrix(counter);
    drawRegionPicture(pixels, r, contour, zkInterface::zkGetOView<TOut>(&outInfo));
    ++counter;
  }
}

// Spots in one colour picture (ausgabe 0, picout 0) as the rows of labels come from the
// labelling: the picture is made once the labelling can no longer fail, at the image's own matrix
// number.
template <class TOut>
struct SpotsPicture {
  SpotsPicture(zkMInfo& info, int32_t width, int32_t height) : outInfo(info), x(width), y(height) {}
  zkMInfo& outInfo;
  int32_t x, y;
  zkMatrixView<TOut> out;
  const ColourRows<TOut> colours;
  // The colour table entry of every label, kept by the library from call to call.
  zk::WorkPool<std::vector<uint32_t>>::Lease entries = zk::workPool<std::vector<uint32_t>>().take();
  RegionSink sink{this,
                  [](void* self, int32_t, const int32_t* numbers, size_t count) {
                    auto& s = *static_cast<SpotsPicture*>(self);
                    std::vector<uint32_t>& e = *s.entries;
                    allocating([&] { return (e.resize(count), 0); });
                    for (size_t l = 1; l < count; ++l) e[l] = ColourRows<TOut>::entryOf(numbers[l]);
                    s.outInfo.x = s.x;
                    s.outInfo.y = s.y;
                    s.outInfo.planes = 3;
                    zkInterface::zkSetPin(0);
                    s.out = zkInterface::zkGetOView<TOut>(&s.outInfo);
                  },
                  [](void* self, int32_t row, const int32_t* labels, int32_t first) {
                    const auto& s = *static_cast<const SpotsPicture*>(self);
                    s.colours.drawLabels(labels, s.entries->data() + first, s.out.row(row), s.x);
                  }};
};

// Features (ausgabe 2): one vector per region of image i, numbered on by `counter`, each with
// user data group 0, item 0 set to i. With every switch off the kernel refuses the first vector
// ("Die Größenangabe im Infostruct darf nicht kleiner als 1 sein.").
template <class TOut>
void writeFeatures(const KonturParams& p, const LabelPlane& regions, int32_t n, LabelPlane& scratch, LONG i,
                   zkMInfo& outInfo, LONG& counter) {
  const std::vector<RegionFeatures> features = measureRegions(regions, n, KonturParams::on(p.symmetrie), scratch);
  outInfo.x = 1;
  outInfo.y = p.featureCount();
  outInfo.planes = 1;
  for (const RegionFeatures& f : features) {
    zkInterface::zkSetPin(0);
    zkInterface::zkSetMatrix(counter);
    outInfo.zkSetUserDef(0, 0, i);
    storeFeatures(p, f, zkInterface::zkGetOView<TOut>(&outInfo));
    ++counter;
  }
}

// One call: every image of input pin 0 in order. The output stream takes the input stream's name
// and user data; every output matrix of image i takes the name and user data of input matrix i.
// The checks of an image, in this order:
//   input pin 1 connected and its matrix i not x 1, y 256, planes 1:
//     "Es liegt am zweiten Inputpin wahrscheinlich kein Histogrammvector an, InInfo2.X=1,
//     InInfo2.Y=256, InInfo2.Planes=1."
//   x, y or planes below 1:
//     "Es liegen am ersten Inputpin wahrscheinlich keine Bilddaten an, x>0, y>0, Planes=1."
//   planes other than 1: "Es werden Grauwertbilder erwartet, Planes=1."
//   a grey value out of range: "Es muß sich um Grauwertbilder handeln." (contour_ranges.hpp)
// An ausgabe outside 0 .. 2 runs every step of every image and writes nothing; after the last
// image one warning says so:
//   "Der Parameter \"ausgabe\" hat den Wert <v>, der keinen der Fälle 0 bis 2 wählt: Es werden
//   weder Flecken noch Konturen oder Merkmale ausgegeben."
// A vector that marks no minimum is no failure: one protocol line, and the fallback border 128
// splits the grey scale into two ranges, as a mark at 128 would (smoothing included).
// Whatever an earlier image wrote stays written when a later one fails.
template <class TBild, class THisto, class TOut>
void kontur() {
  KonturParams p;
  p.zkGetParams();
  LONG counter = 0;  // the next output matrix of the per-region forms, over all images
  LONG images = 0;
  forEachInputMatrix<TBild>([&](const zkMatrixView<const TBild>& image, zkMInfo& info, LONG i) {
    ++images;
    zkMInfo outInfo;
    info.CopyName(&outInfo);
    info.CopyUserDef(&outInfo);

    zkInterface::zkSetPin(1);
    const bool withHistogram = zkPin::zkGetIPinOccupied();
    zkMatrixView<const THisto> vector;
    if (withHistogram) vector = histogramVector<THisto>();
    if (info.x < 1 || info.y < 1 || info.planes < 1)
      throw new zkProcEx("Es liegen am ersten Inputpin wahrscheinlich keine Bilddaten an, x>0, y>0, Planes=1.");
    if (info.planes != 1) throw new zkProcEx("Es werden Grauwertbilder erwartet, Planes=1.");

    const RangeBorders borders = withHistogram ? bordersFromHistogram(vector) : bordersFromImage(image);
    if (withHistogram && borders.fallback) reportNoMinima(i, info.name);
    // The smoothing or the labelling writes every region cell. Without smoothing the range labels
    // are made row by row as the labelling takes them, with no plane of their own.
    LabelPlane regions(info.x, info.y, LabelPlane::Unset{});
    int32_t n;
    if (KonturParams::on(p.morph) && (p.whichmorph == 0 || p.whichmorph == 1) && borders.count >= 1) {
      LabelPlane ranges(info.x, info.y, LabelPlane::Unset{});
      labelRanges(image, borders, withHistogram, ranges);
      smoothRanges(ranges, p.halfWidth(), p.whichmorph == 0 ? ContourSmoothing::Opening : ContourSmoothing::Erosion,
                   regions);
      n = labelRegions(ranges, regions);
    } else {
      const RangeLabeller<TBild> labeller(image, borders, withHistogram);
      if (p.ausgabe == 0 && p.picout == 0) {
        // The spots in one colour picture, drawn row by row as the labelling numbers the rows.
        SpotsPicture<TOut> spots{outInfo, info.x, info.y};
        if (labelRegions(labeller.rows(), regions, &spots.sink) < 0) throwNotGrey();
        return;
      }
      n = labelRegions(labeller.rows(), regions);
      if (n < 0) throwNotGrey();
    }

    if (p.ausgabe == 0 || p.ausgabe == 1) writePictures<TOut>(p, regions, n, outInfo, counter);
    if (p.ausgabe == 2) {
      LabelPlane scratch(info.x, info.y, LabelPlane::Unset{});
      writeFeatures<TOut>(p, regions, n, scratch, i, outInfo, counter);
    }
  });
  if (images > 0)
    zk::warnUnchosenSwitch("ausgabe", p.ausgabe, 2, "Es werden weder Flecken noch Konturen oder Merkmale ausgegeben.");
}

}  // namespace

}  // namespace zodir

// Input 0 (image), input 1 (histogram vector) and output 0: BYTE, LONG, float or double each.
ZK_EXPORT_UNDERSCORED(konturFkt) {
  zodir::KonturPins::dispatch([](auto image, auto vector, auto out) {
    zodir::kontur<zk::TypeOf<decltype(image)>, zk::TypeOf<decltype(vector)>, zk::TypeOf<decltype(out)>>();
  });
  return 1;
}
