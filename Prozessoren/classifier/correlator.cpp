// The compute export of "Korrelator" and its dispatcher.
#include "correlator.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "correlator_params.hpp"
#include "zkConvert.h"
#include "zkOutputFrame.h"
#include "zkOutputRange.h"
#include "zkProcExports.h"

namespace classifier {

namespace {

constexpr const char* kNotGrey = "Korrelation nur auf GW-Bildern definiert !.";
constexpr const char* kOneMask = "Es wird genau 1 Maskenbild erwartet.";
constexpr const char* kMaskSize = "Maskenbild und Schablonenbild sind nicht gleich gross !";
constexpr const char* kNoRotation = "Rotationssuchmechanismus noch nicht implementiert";
constexpr const char* kNoScaling = "Skalierungssuchmechanismus noch nicht implementiert";
constexpr const char* kImageShapes = "Die Bilder sind nicht gleich gross !";
constexpr const char* kTemplateShapes = "Die Schablonenbilder sind nicht gleich gross !";
constexpr const char* kTooLarge = "Suchschablone groesser als das Bild !";
constexpr const char* kEmptyTemplate = "Die Suchschablone enthält keine Bildpunkte !";

// What "Differenzbild" carries ("DesOut").
enum DifferenceMode : int32_t { Section = 0, Metric = 1, Deviation = 2 };

struct Shape {
  LONG x = 0, y = 0, planes = 0;
  bool operator==(const Shape&) const = default;
};

Shape shapeOf(const zkMInfo& info) { return {info.x, info.y, info.planes}; }

// The current input matrix as a grey-value plane of the first image's or template's size (its
// rows are x * planes elements apart).
template <class T>
GreyPlane<T> planeOf(const zkMInfo& info) {
  const zkMatrixView<const T> v = zkInterface::zkGetIView<T>();
  return {v.data, v.stride, info.x, info.y};
}

// Throws `refusal` when a matrix of input pin `pin` differs from `first` in x, y or planes.
void refuseOtherShapes(LONG pin, LONG count, const Shape& first, const char* refusal) {
  zkInterface::zkSetPin(pin);
  for (LONG m = 1; m < count; ++m) {
    zkInterface::zkSetMatrix(m);
    zkMInfo info;
    zkInfo::zkGetMInfo(&info);
    if (!(shapeOf(info) == first)) throw new zkProcEx("%s", refusal);
  }
}

// Every image on input 1 against every template on input 2 (with the one mask of input 3 when it
// is connected). Per image: on output 1 ("Fehler") the error sqrt(best sum / P) of every template,
// on output 2 ("Koordinaten") the best column, best row, width and height of every template, P
// being the number of search positions; per image and template on output 3 ("Differenzbild") the
// matrix that "DesOut" selects. Errors, metric values and deviations go into a BYTE or LONG output
// as measures (zk::convertMeasure): the largest double of a template that matched nowhere, an
// infinite or NaN sum and a value beyond the LONG range are the type's largest value, so that
// they never read as a close match (the error 0 of a perfect one). The checks come in this order: the kernel's input checks, the
// parameters, a first image of more than one plane, the mask's count and size, the search
// mechanism, images or templates of another shape than the first, then per pair a template larger
// than the image or without pixels. A stream without images gives no output matrix and no error.
template <class TBild, class TTemplates, class TMaske, class TFehler, class TKoordinaten, class TDifferenzbild>
void Korrelator() {
  const std::array<bool, 3> connected = zk::connectedOutputs<3>();
  const bool withMask = zkPin::zkGetIPinOccupied();  // pin 2 is still selected
  // Counted before the kernel's check, which would give a stream without images an empty one.
  zkInterface::zkSetPin(0);
  const LONG images = zkInterface::zkGetMCount();
  zkSafety::zkCompareMLength(0, -1);
  if (withMask) zkSafety::zkCompareStreams(1, 2, -1);
  KorrelatorParams params;
  params.zkGetParams();

  // The input stream's name and user data go to the first connected output only.
  zkInterface::zkSetPin(0);
  zkMInfo meta;
  zkInfo::zkGetMetaInfo(&meta);
  for (LONG k = 0; k < 3; ++k)
    if (connected[static_cast<size_t>(k)]) {
      zkInterface::zkSetPin(k);
      zkInfo::zkSetMetaInfo(&meta);
      break;
    }

  zkInterface::zkSetMatrix(0);
  zkInterface::zkSetPin(0);
  zkMInfo firstImage;
  zkInfo::zkGetMInfo(&firstImage);
  if (firstImage.planes > 1) throw new zkProcEx("%s", kNotGrey);
  zkInterface::zkSetPin(1);
  const LONG templates = zkInterface::zkGetMCount();
  zkMInfo firstTemplate;
  zkInfo::zkGetMInfo(&firstTemplate);
  const int32_t W = firstImage.x, H = firstImage.y, w = firstTemplate.x, h = firstTemplate.y;
  GreyPlane<TMaske> mask;
  if (withMask) {
    zkInterface::zkSetPin(2);
    if (zkInterface::zkGetMCount() != 1) throw new zkProcEx("%s", kOneMask);
    zkInterface::zkSetMatrix(0);
    zkMInfo info;
    zkInfo::zkGetMInfo(&info);
    if (info.x != w || info.y != h || (info.size == 0 && w > 0 && h > 0)) throw new zkProcEx("%s", kMaskSize);
    mask = planeOf<TMaske>(info);
  }
  if (params.TransRotScale == 1) throw new zkProcEx("%s", kNoRotation);
  if (params.TransRotScale == 2) throw new zkProcEx("%s", kNoScaling);
  refuseOtherShapes(0, images, shapeOf(firstImage), kImageShapes);
  refuseOtherShapes(1, templates, shapeOf(firstTemplate), kTemplateShapes);

  const auto mode = static_cast<DifferenceMode>(params.DesOut);
  zkMInfo fehlerInfo, koordInfo, diffInfo;
  fehlerInfo.x = templates;
  fehlerInfo.y = 1;
  fehlerInfo.planes = 1;
  // One template: one column of four rows, the form of a region of interest; several: a row of
  // four per template, in the order the values lie.
  koordInfo.x = templates == 1 ? 1 : 4;
  koordInfo.y = templates == 1 ? 4 : templates;
  koordInfo.planes = 1;
  diffInfo.x = mode == Section ? w : W;
  diffInfo.y = mode == Section ? h : H;
  diffInfo.planes = 1;
  diffInfo.size = diffInfo.x * diffInfo.y;

  // The coordinates (column and row offsets, width and height) keep their low bits in a BYTE
  // output (a match at column 300 as 44, a template 256 wide as 0), with one warning.
  zk::WrappingStore<TKoordinaten> koordStore(2, "Koordinaten");
  const double positions = static_cast<double>((static_cast<int64_t>(W) - w + 1) * (static_cast<int64_t>(H) - h + 1));
  TemplateSearch<TBild, TTemplates> search;
  LONG diffNumber = 0;
  for (LONG b = 0; b < images; ++b) {
    zkInterface::zkSetPin(0);
    zkInterface::zkSetMatrix(b);
    zkMInfo imageInfo;
    zkInfo::zkGetMInfo(&imageInfo);
    const GreyPlane<TBild> image = planeOf<TBild>(firstImage);
    TFehler* fehler = nullptr;
    TKoordinaten* koord = nullptr;
    if (connected[0]) {
      imageInfo.CopyName(&fehlerInfo);
      imageInfo.CopyUserDef(&fehlerInfo);
      zkInterface::zkSetPin(0);
      const auto out = zkInterface::zkGetOView<TFehler>(&fehlerInfo);
      // Zeroed: a template refused below leaves the matrix in the stream.
      std::fill_n(out.data, out.size(), TFehler(0));
      fehler = out.data;
    }
    if (connected[1]) {
      imageInfo.CopyName(&koordInfo);
      imageInfo.CopyUserDef(&koordInfo);
      zkInterface::zkSetPin(1);
      const auto out = zkInterface::zkGetOView<TKoordinaten>(&koordInfo);
      std::fill_n(out.data, out.size(), TKoordinaten(0));
      koord = out.data;
    }
    for (LONG t = 0; t < templates; ++t) {
      zkInterface::zkSetPin(1);
      zkInterface::zkSetMatrix(t);
      const GreyPlane<TTemplates> tmpl = planeOf<TTemplates>(firstTemplate);
      if (W - w < 0 || H - h < 0) throw new zkProcEx("%s", kTooLarge);
      if (w < 1 || h < 1) throw new zkProcEx("%s", kEmptyTemplate);

      zkMatrixView<TDifferenzbild> diff;
      if (connected[2]) {
        zkInterface::zkSetPin(2);
        zkInterface::zkSetMatrix(diffNumber++);
        imageInfo.CopyName(&diffInfo);
        imageInfo.CopyUserDef(&diffInfo);
        diff = zkInterface::zkGetOView<TDifferenzbild>(&diffInfo);
        if (mode != Section) std::fill_n(diff.data, diff.size(), TDifferenzbild(0));
      }
      const bool metric = connected[2] && mode == Metric;

      if (t == 0) search.setImage(image);
      search.setTemplate(tmpl, withMask ? &mask : nullptr);
      const Match best = search.run([&](int32_t i, int32_t j, double s) {
        if (metric) diff(j + w / 2, i + h / 2) = zk::convertMeasure<TDifferenzbild>(std::sqrt(s / positions));
      });

      if (fehler != nullptr) fehler[t] = zk::convertMeasure<TFehler>(std::sqrt(best.sum / positions));
      if (koord != nullptr) {
        const LONG values[4] = {best.col, best.row, w, h};
        for (size_t k = 0; k < 4; ++k) koord[4 * t + static_cast<LONG>(k)] = koordStore(values[k]);
      }
      if (connected[2] && mode == Section) writeSection(image, best, diff);
      if (connected[2] && mode == Deviation)
        writeDeviation(image, tmpl, withMask ? &mask : nullptr, best, params.ShowBoundingBox != 0, diff);
    }
  }
}

}  // namespace

}  // namespace classifier

// Inputs "Bilddaten", "GW-Templates", "Maske" and outputs "Fehler", "Koordinaten",
// "Differenzbild", each BYTE or double, read in that order; the first other type ends the call
// with "Der am <n>. Input-Pin anliegende Datentyp wird vom Prozessor nicht unterstützt."
// ("Output-Pin" for the outputs). An unconnected pin comes with type 4 (double).
ZK_EXPORT_UNDERSCORED(Korrelator) {
  classifier::KorrelatorPins::dispatch([](auto bild, auto templ, auto maske, auto fehler, auto koord, auto diff) {
    classifier::Korrelator<zk::TypeOf<decltype(bild)>, zk::TypeOf<decltype(templ)>, zk::TypeOf<decltype(maske)>,
                           zk::TypeOf<decltype(fehler)>, zk::TypeOf<decltype(koord)>, zk::TypeOf<decltype(diff)>>();
  });
  return 1;
}
