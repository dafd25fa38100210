#pragma once
// The tile grid of "Extrakt Mult": how its parameters are fitted to a picture, and the record of
// the grid in the user data of the tile stream.
//
// ExtractMultGrid lives in group 0 of the tile stream's user data, as eight unnamed one-element
// long items: 0 x, 1 dx, 2 XCount, 3 XIncr, 4 y, 5 dy, 6 YCount, 7 YIncr. Every tile matrix
// carries in group 0, items 0 to 3, its first column and row in its picture and its width and
// height. Tiles follow each other picture by picture, tile row by tile row, left to right.
#include <cstdint>
#include <optional>
#include <string>

#include "tiling_params.hpp"
#include "zkMInfo.h"

namespace feldrun {

struct ExtractMultGrid {
  int32_t x = 0, dx = 0, XCount = 0, XIncr = 0;
  int32_t y = 0, dy = 0, YCount = 0, YIncr = 0;

  // Sets group 0, items 0 to 7 of the record's user data; other items and groups stay.
  void write(zkMInfo& info) const;

  // Tiles per tile row and tile rows per picture (items 2 and 6) as a tile stream's user data
  // holds them; none when group 0 lacks either as a long.
  struct Counts {
    int32_t XCount, YCount;
  };
  static std::optional<Counts> readCounts(const zkUserDatas& streamUserData);
};

// The grid, matrix range and plane range one call of "Extrakt Mult" cuts, fitted to its first
// picture (W columns, H rows, P planes) and its N matrices. Ranges are [start, end).
struct TileLayout {
  ExtractMultGrid grid;
  int32_t startz = 0, endz = 0;
  int32_t startpl = 0, endpl = 0;
  bool corrected = false;  // a parameter did not fit and was replaced: the call warns

  // The columns, rows and planes the tiles reach: a picture must be at least this large.
  int64_t reachX() const;
  int64_t reachY() const;
};

// Windows switched off take the whole extent; windows that do not fit take defaults; increments
// below 1 become the tile size, above the picture the picture size; counts below 1 become as many
// tiles as fit. A grid that still reaches past the picture gets smaller increments and tiles
// (step size (free extent) / (count + 1)). Where tiles overlap (an increment below the tile
// size), the count is cut to the tiles that lie wholly inside (a correction only for a count
// given). With an increment of 0 (an empty window) there is no tile and the count is 0.
TileLayout fitTiles(const ExtractMultParams& p, int32_t W, int32_t H, int32_t P, int32_t N);

// The cause of the failure being handled, for the tiling's text: an exception of the family
// by its text without the leading "Prozessor-Fehler: ", a CException by its message, memory
// running out as the kernel says it ("Allokation fehlgeschlagen!"), another std::exception by
// its what(), anything else "Unerwarteter Prozessorfehler!". The family's and CException
// objects are deleted. Called only inside a catch block.
std::string tilingFailureCause();

}  // namespace feldrun
