// The compute exports of "Concat Feat", "Concat Obj" and "Concat ExtrMult" and their dispatchers.
#include "concat.hpp"

#include <climits>
#include <vector>

#include "concat_params.hpp"
#include "copy_rows.hpp"
#include "input_texts.hpp"
#include "tiling_grid.hpp"
#include "vector_loop.hpp"
#include "zkEx.h"
#include "zkInterface.h"
#include "zkOutputFrame.h"
#include "zkProcExports.h"

namespace feldrun {

namespace {

// Output matrix i joins matrix i of both inputs: with UseXY 0 as one column of the first's
// elements and then the second's, otherwise side by side (rows of the first, then of the second),
// as high as the first. Name and user data come from the first input's matrix and stream.
template <class TBild1, class TBild2, class TDaten>
void ConcatFeat() {
  zkSafety::zkCompareMCount(0, 1, -1);
  zkSafety::zkCompareMLength(0, -1);
  zkSafety::zkCompareMLength(1, -1);
  DConcatFeat p;
  p.zkGetParams();
  zk::passStreamMeta();
  const auto [a, n0] = vectorsOn(0);
  const auto [b, n1] = vectorsOn(1);
  if (b < a) refuseUnequalCount(kPins12, 2);

  for (LONG i = 0; i < a; ++i) {
    zkInterface::zkSetMatrix(i);
    zkInterface::zkSetPin(1);
    zkMInfo second;
    zkInfo::zkGetMInfo(&second);
    const auto in1 = zkInterface::zkGetIView<TBild2>();
    zkInterface::zkSetPin(0);
    zkMInfo first;
    zkInfo::zkGetMInfo(&first);
    const auto in0 = zkInterface::zkGetIView<TBild1>();
    zkMInfo outInfo;
    first.CopyName(&outInfo);
    first.CopyUserDef(&outInfo);
    if (p.UseXY == 0) {
      // Only while the input checks are off can a later matrix be shorter than its input's first.
      if (in0.size() < static_cast<size_t>(n0)) refuseUnequalLength(kPin1, 1);
      if (in1.size() < static_cast<size_t>(n1)) refuseUnequalLength("2.", 2);
      outInfo.x = 1;
      outInfo.y = n0 + n1;
      outInfo.planes = 1;
      const auto out = zkInterface::zkGetOView<TDaten>(&outInfo);
      copyRow(in0.data, out.data, static_cast<size_t>(n0));
      copyRow(in1.data, out.data + n0, static_cast<size_t>(n1));
    } else {
      if (second.planes != first.planes || second.y < first.y)
        throw new zkProcEx("Die %d. Matrix am 2. Input-Pin muß so viele Planes und mindestens so viele Zeilen haben wie die am 1. Input-Pin.",
                           static_cast<int>(i + 1));
      outInfo.x = first.x + second.x;
      outInfo.y = first.y;
      outInfo.planes = first.planes;
      const auto out = zkInterface::zkGetOView<TDaten>(&outInfo);
      for (int32_t r = 0; r < first.y; ++r) {
        copyRow(in0.row(r), out.row(r), static_cast<size_t>(in0.rowLength()));
        copyRow(in1.row(r), out.row(r) + in0.rowLength(), static_cast<size_t>(in1.rowLength()));
      }
    }
  }
}

// Every matrix of input 0 (numbered 0 ... a-1), then every matrix of input 1 (a ... a+b-1), each
// with its own shape, name and user data; the stream takes input 0's name and user data.
template <class TBild1, class TBild2, class TOut>
void ConcatVec() {
  zk::passStreamMeta();
  const LONG a = vectorsOn(0).first;
  zkInterface::zkSetPin(1);
  const LONG b = zkInterface::zkGetMCount();
  auto append = [](LONG pin, LONG from, LONG to, auto element) {
    using TIn = typename decltype(element)::type;
    zkInterface::zkSetPin(pin);
    zkInterface::zkSetMatrix(from);
    zkMInfo info;
    zkInfo::zkGetMInfo(&info);
    const auto in = zkInterface::zkGetIView<TIn>();
    zkInterface::zkSetPin(0);
    zkInterface::zkSetMatrix(to);
    const auto out = zkInterface::zkGetOView<TOut>(&info);
    copyRow(in.data, out.data, in.size());
  };
  for (LONG j = 0; j < a; ++j) append(0, j, j, std::type_identity<TBild1>{});
  for (LONG j = 0; j < b; ++j) append(1, j, a + j, std::type_identity<TBild2>{});
}

// Lays the tiles of an "Extrakt Mult" stream edge to edge into pictures of XCount x YCount tiles
// (the grid in the stream's user data), tile row by tile row. Without a grid every tile is a
// picture of its own, with a warning. Tiles after the last whole picture are not used, and fewer
// tiles than one picture give no picture; either is said in one warning with the tiles left out.
// A grid that counts no tile gives no picture when the stream holds none, and is refused when it
// holds tiles.
template <class TIn, class TOut>
void ConcatExtractMult() {
  zkSafety::zkCompareMLength(0, -1);
  zkInterface::zkSetPin(0);
  zkMInfo meta;
  zkInfo::zkGetMetaInfo(&meta);
  zkInfo::zkSetMetaInfo(&meta);

  const LONG count = vectorsOn(0).first;
  int64_t across = 1, down = 1;
  if (const auto counts = ExtractMultGrid::readCounts(meta.userdef)) {
    // A grid of no tile is what "Extrakt Mult" records where it cut none: with no tile there is
    // nothing to lay out; tiles under such a grid have no place in a picture.
    if (counts->XCount < 1 || counts->YCount < 1) {
      if (count == 0) return;
      throw new zkProcEx("Die Konfiguration des Extract Mult im Datenstrom ist ungültig (%d Kacheln je Zeile, %d Kachelzeilen).",
                         counts->XCount, counts->YCount);
    }
    across = counts->XCount;
    down = counts->YCount;
  } else {
    zkNMessages::zkSetWarning(
        "Konfiguration des Extract Mult nicht im Datenstrom gefunden. Ausgabe möglicherweise fehlerhaft (Datenstrom wird "
        "kopiert)!");
  }

  if (const int64_t unused = count % (across * down); unused > 0)
    zkNMessages::zkSetWarning(
        "Kein ganzes Bild von %lld x %lld Kacheln: Die letzten Kacheln des Datenstroms (%lld von %lld) werden nicht "
        "verwendet.",
        static_cast<long long>(across), static_cast<long long>(down), static_cast<long long>(unused),
        static_cast<long long>(count));
  zkMInfo tile;
  if (count > 0) zkInfo::zkGetMInfo(&tile);
  const int64_t pictures = count / (across * down);
  if (pictures > 0 && tile.x * across * tile.y * down * tile.planes > INT32_MAX)
    throw new zkProcEx("Allokation fehlgeschlagen!");
  zkMInfo pictureInfo;
  pictureInfo.x = static_cast<LONG>(tile.x * across);
  pictureInfo.y = static_cast<LONG>(tile.y * down);
  pictureInfo.planes = tile.planes;
  const size_t line = static_cast<size_t>(tile.x) * static_cast<size_t>(tile.planes);
  std::vector<zkMatrixView<const TIn>> row(static_cast<size_t>(pictures > 0 ? across : 0));
  const int64_t perPicture = across * down;
  for (int64_t k = 0; k < pictures; ++k) {
    // The picture's tiles are checked before its matrix is made, which a refusal would leave
    // half filled.
    for (int64_t t = 0; t < perPicture; ++t) {
      zkInterface::zkSetMatrix(static_cast<LONG>(k * perPicture + t));
      zkMInfo info;
      zkInfo::zkGetMInfo(&info);
      if (info.x != tile.x || info.y != tile.y || info.planes != tile.planes) refuseUnequalShape(kPin1, 1);
    }
    zkInterface::zkSetMatrix(static_cast<LONG>(k));
    const auto out = zkInterface::zkGetOView<TOut>(&pictureInfo);
    for (int64_t r = 0; r < down; ++r) {
      for (int64_t c = 0; c < across; ++c) {
        zkInterface::zkSetMatrix(static_cast<LONG>((k * down + r) * across + c));
        row[static_cast<size_t>(c)] = zkInterface::zkGetIView<TIn>();
      }
      for (int32_t l = 0; l < tile.y; ++l) {
        TOut* dst = out.row(static_cast<int32_t>(r * tile.y + l));
        for (size_t c = 0; c < row.size(); ++c) copyRow(row[c].row(l), dst + c * line, line);
      }
    }
  }
}

}  // namespace

}  // namespace feldrun

// Inputs 0 and 1 and output 0: BYTE, LONG, float or double each.
ZK_EXPORT_UNDERSCORED(ConcatFeat) {
  feldrun::ConcatPins::dispatch([](auto a, auto b, auto out) {
    feldrun::ConcatFeat<zk::TypeOf<decltype(a)>, zk::TypeOf<decltype(b)>, zk::TypeOf<decltype(out)>>();
  });
  return 1;
}

ZK_EXPORT_UNDERSCORED(ConcatVec) {
  feldrun::ConcatPins::dispatch([](auto a, auto b, auto out) {
    feldrun::ConcatVec<zk::TypeOf<decltype(a)>, zk::TypeOf<decltype(b)>, zk::TypeOf<decltype(out)>>();
  });
  return 1;
}

// Input 0 and output 0: BYTE, LONG, float or double each.
ZK_EXPORT_UNDERSCORED(ConcatExtractMult) {
  feldrun::ConcatTilesPins::dispatch([](auto in, auto out) {
    feldrun::ConcatExtractMult<zk::TypeOf<decltype(in)>, zk::TypeOf<decltype(out)>>();
  });
  return 1;
}
