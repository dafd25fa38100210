// The compute exports of "RGB to HSI" and "RGB to HSI(3)", and their dispatchers.
#include "hsi.hpp"

#include "grey.hpp"
#include "matrix_loop.hpp"
#include "zkOutputFrame.h"
#include "zkProcExports.h"

namespace vidrel {

namespace {

// A pixel's rough cost in operations: an arc tangent and a square root.
constexpr double kHsiWork = 60.0;

// The hue table for BYTE pixels with BYTE hues of a picture large enough, else null; taken before
// the picture is split into bands, so that the table is made once, outside them.
template <class Rule, class TIn, class TH>
const BYTE* hueTableFor(size_t pixels) {
  if constexpr (std::is_same_v<TIn, BYTE> && std::is_same_v<TH, BYTE>)
    return pixels >= kHueTableFrom ? hueTable<Rule::byteHueWraps>() : nullptr;
  else
    return nullptr;
}

// One three-plane matrix of hue, saturation and intensity per colour matrix. Every matrix must
// have three planes; an empty stream is refused like an empty first matrix.
template <class TIn, class TOut>
void RGB2HSI() {
  const char* const kNotRgb = "Es werden Bilder im RGB-Format erwartet (x>0, y>0, Plane=3).";
  const LONG count = mapMatrices<TIn, TOut>(
      [&](const zkMInfo& info, LONG m) {
        if (m > 0 && (info.x < 1 || info.y < 1)) throw new zkProcEx("Es werden Bilder im RGB-Format erwartet (x>0, y>0).");
        if (info.planes != 3 || info.x < 1 || info.y < 1) throw new zkProcEx("%s", kNotRgb);
        return 3;
      },
      [](const TIn* in, int32_t, size_t pixels, TOut* out) {
        const BYTE* hues = hueTableFor<HsiCombinedRule, TIn, TOut>(pixels);
        forPixelRuns(pixels, kHsiWork, [&](size_t j0, size_t j1) {
          TOut* o = out + 3 * j0;
          hsiPixels<HsiCombinedRule>(in + 3 * j0, j1 - j0, o, o + 1, o + 2, 3, hues);
        });
      });
  if (count == 0) throw new zkProcEx("%s", kNotRgb);
}

// Hue, saturation and intensity on output pins 0, 1 and 2, each in its pin's element type and
// only where the pin is connected. With no output connected nothing is read.
template <class TIn, class TH, class TS, class TI>
void RGB2HSI_Splitt() {
  const auto connected = zk::connectedOutputs<3>();
  if (!connected[0] && !connected[1] && !connected[2]) return;

  zk::passStreamMeta(connected);
  zkInterface::zkSetMatrix(0);
  const LONG count = zkInterface::zkGetMCount();
  for (LONG m = 0; m < count; ++m) {
    zkInterface::zkSetPin(0);
    zkInterface::zkSetMatrix(m);
    zkMInfo info;
    zkInfo::zkGetMInfo(&info);
    if (info.y < 1 || info.x < 1 || info.planes < 1)
      throw new zkProcEx("Es werden Matrizen (Vektoren) erwartet (x>0, y>0, Planes>0).");
    if (info.planes != 3) throw new zkProcEx("Es liegen keine RGB - Bilder an (Planes = 3).");
    info.planes = 1;
    const TIn* rgb = zkInterface::zkGetIView<TIn>().data;
    auto output = [&](LONG k, auto tag) -> zk::TypeOf<decltype(tag)>* {
      if (!connected[k]) return nullptr;
      zkInterface::zkSetPin(k);
      return zkInterface::zkGetOView<zk::TypeOf<decltype(tag)>>(&info).data;
    };
    TH* h = output(0, std::type_identity<TH>{});
    TS* s = output(1, std::type_identity<TS>{});
    TI* i = output(2, std::type_identity<TI>{});
    const size_t pixels = static_cast<size_t>(info.x) * static_cast<size_t>(info.y);
    const BYTE* hues = h != nullptr ? hueTableFor<HsiSplitRule<TIn>, TIn, TH>(pixels) : nullptr;
    forPixelRuns(pixels, kHsiWork, [&](size_t j0, size_t j1) {
      hsiPixels<HsiSplitRule<TIn>>(rgb + 3 * j0, j1 - j0, offsetOrNull(h, j0), offsetOrNull(s, j0), offsetOrNull(i, j0), 1,
                                   hues);
    });
  }
}

}  // namespace

}  // namespace vidrel

// Input 0 and output 0 BYTE, LONG, float or double.
ZK_EXPORT_UNDERSCORED(RGB2HSI) {
  vidrel::ColourPins::dispatch([](auto in, auto out) {
    vidrel::RGB2HSI<zk::TypeOf<decltype(in)>, zk::TypeOf<decltype(out)>>();
  });
  return 1;
}

// Input 0 and the three outputs BYTE, LONG, float or double, judged whether connected or not.
ZK_EXPORT_UNDERSCORED(RGB2HSI_Splitt) {
  vidrel::HsiSplitPins::dispatch([](auto in, auto h, auto s, auto i) {
    vidrel::RGB2HSI_Splitt<zk::TypeOf<decltype(in)>, zk::TypeOf<decltype(h)>, zk::TypeOf<decltype(s)>,
                           zk::TypeOf<decltype(i)>>();
  });
  return 1;
}
