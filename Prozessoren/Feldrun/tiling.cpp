// The compute export of "Extrakt Mult" and its dispatcher.
#include "tiling.hpp"

#include <string>

#include "input_texts.hpp"
#include "region.hpp"
#include "tiling_grid.hpp"
#include "tiling_params.hpp"
#include "zkEx.h"
#include "zkInterface.h"
#include "zkProcExports.h"

namespace feldrun {

namespace {

// Where the tiling stood: the tile being made (its offsets in the grid), the input row and column
// the copy reached last, and whether a tile of the call was finished.
struct Progress {
  int32_t yincr = 0, xincr = 0, y = 0, x = 0, done = 0;
};

// Cuts every selected picture of input 0 into the fitted grid; with a connected mask and class
// output, each tile's class is the mask value under its centre.
template <class TBild, class TMaske, class TOut, class TKlassen>
void ExtractMult() {
  zkInterface::zkSetPin(1);
  const bool mask = zkPin::zkGetIPinOccupied();
  const bool classes = mask && zkPin::zkGetOPinOccupied();
  zkSafety::zkCompareMLength(0, -1);
  if (mask) {
    zkSafety::zkCompareMCount(0, 1, -1);
    zkSafety::zkCompareMLength(0, 1, -1);
  } else if (zkPin::zkGetOPinOccupied()) {
    zkNMessages::zkSetWarning(
        "Klasseninformationen können nur vergeben werden, wenn (ein) Bild(er) mit der Klassenmaskierung am 1. "
        "Inputpin anliegt!");
  }

  ExtractMultParams params;
  params.zkGetParams();

  zkInterface::zkSetPin(0);
  zkInterface::zkSetMatrix(0);
  const LONG n = zkInterface::zkGetMCount();
  zkMInfo streamInfo;
  if (n > 0) zkInfo::zkGetMInfo(&streamInfo);
  const TileLayout t = fitTiles(params, streamInfo.x, streamInfo.y, streamInfo.planes, n);
  const ExtractMultGrid& g = t.grid;
  // Counts too large for the picture shrink the step to nothing, and a window past the picture
  // leaves no room: such a grid cuts no tile. The run goes on with an empty output, its grid
  // recorded as fitted, and says so once.
  if (n > 0 && (g.XCount < 1 || g.YCount < 1))
    zkNMessages::zkSetWarning("Die Kachelung ergibt im Bild (%d x %d) keine Kachel (XCount = %d, YCount = %d): Es wird "
                              "keine Kachel ausgegeben.",
                              static_cast<int>(streamInfo.x), static_cast<int>(streamInfo.y),
                              static_cast<int>(params.XCount), static_cast<int>(params.YCount));
  if (t.corrected)
    zkNMessages::zkSetWarning("Wertebereichsüberschreitung der Parameter; Standardinitialisierungen wurden gesetzt.");

  g.write(streamInfo);
  zkInfo::zkSetMetaInfo(&streamInfo);
  if (classes) {
    zkInterface::zkSetPin(1);
    zkInfo::zkSetMetaInfo(&streamInfo);
  }

  Progress at;
  try {
    LONG maskCount = 0;
    if (classes) {
      zkInterface::zkSetPin(1);
      maskCount = zkInterface::zkGetMCount();
    }
    LONG tile = 0;
    for (LONG m = t.startz; m < t.endz; ++m) {
      zkInterface::zkSetPin(0);
      zkInterface::zkSetMatrix(m);
      zkMInfo info;
      zkInfo::zkGetMInfo(&info);
      if (info.x < t.reachX() || info.y < t.reachY() || info.planes < t.endpl) refuseUnequalShape(kPin1, 1);
      const auto in = zkInterface::zkGetIView<TBild>();

      zkMatrixView<const TMaske> classMask;
      if (classes) {
        if (m >= maskCount) refuseUnequalCount(kPins12, 2);
        zkInterface::zkSetPin(1);
        zkMInfo maskInfo;
        zkInfo::zkGetMInfo(&maskInfo);
        const int64_t lastRow = g.YCount > 0 ? g.y + int64_t{g.YCount - 1} * g.YIncr + g.dy / 2 : -1;
        const int64_t lastColumn = g.XCount > 0 ? g.x + int64_t{g.XCount - 1} * g.XIncr + g.dx / 2 : -1;
        if (maskInfo.y <= lastRow || maskInfo.x <= lastColumn || maskInfo.planes < 1) refuseUnequalShape(kPins12, 2);
        classMask = zkInterface::zkGetIView<TMaske>();
      }

      zkMInfo tileInfo;
      tileInfo.x = g.dx;
      tileInfo.y = g.dy;
      tileInfo.planes = t.endpl - t.startpl;
      tileInfo.userdef = info.userdef;
      const char* picture = info.name.GetLength() > 0 ? static_cast<const char*>(info.name) : "Matrix";
      for (int32_t r = 0; r < g.YCount; ++r) {
        at.yincr = r * g.YIncr;
        for (int32_t c = 0; c < g.XCount; ++c) {
          at.xincr = c * g.XIncr;
          // The tile numbers of a row run on to XCount + 1, so one number is skipped per row.
          if (params.CreateName != 0)
            tileInfo.zkSetName("%s, %lld. Region", picture, static_cast<long long>(r) * (g.XCount + 1) + c);
          const Region region{g.x + at.xincr, g.x + at.xincr + g.dx, g.y + at.yincr, g.y + at.yincr + g.dy,
                              t.startpl, t.endpl};
          tileInfo.zkSetUserDef(0, 0, region.xs);
          tileInfo.zkSetUserDef(0, 1, region.ys);
          tileInfo.zkSetUserDef(0, 2, g.dx);
          tileInfo.zkSetUserDef(0, 3, g.dy);

          zkInterface::zkSetPin(0);
          zkInterface::zkSetMatrix(tile++);
          const auto out = zkInterface::zkGetOView<TOut>(&tileInfo);
          zkMatrixView<TKlassen> cls;
          if (classes) {
            zkInterface::zkSetPin(1);
            zkMInfo classInfo;
            classInfo.x = classInfo.y = classInfo.planes = 1;
            cls = zkInterface::zkGetOView<TKlassen>(&classInfo);
          }
          copyRegion<TBild, TOut>(in, region, out);
          at.y = region.ye - 1;
          at.x = region.xe - 1;
          zkNMessages::zkUpdateProtocol(1);
          if (classes) cls.data[0] = zk::convert<TKlassen>(classMask(region.xs + g.dx / 2, region.ys + g.dy / 2));
          at.done = 1;
        }
      }
    }
  } catch (...) {
    // The cause stays first in the text; where the tiling stood follows it.
    const std::string cause = tilingFailureCause();
    throw new zkProcEx("%s (yincr: %i, xincr: %i, y: %i, x: %i, Klass: %i)", cause.c_str(), at.yincr, at.xincr, at.y,
                       at.x, at.done);
  }
}

}  // namespace

}  // namespace feldrun

// Input 0 BYTE, LONG, float or double; input 1 BYTE or double; output 0 BYTE, LONG, float or
// double; output 1 BYTE, LONG or double. The optional pins are read whether connected or not.
ZK_EXPORT_UNDERSCORED(ExtractMult) {
  feldrun::ExtractMultPins::dispatch([](auto bild, auto maske, auto out, auto klassen) {
    feldrun::ExtractMult<zk::TypeOf<decltype(bild)>, zk::TypeOf<decltype(maske)>, zk::TypeOf<decltype(out)>,
                         zk::TypeOf<decltype(klassen)>>();
  });
  return 1;
}
