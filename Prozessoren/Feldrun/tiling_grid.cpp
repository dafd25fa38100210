#include "tiling_grid.hpp"

#include <algorithm>
#include <cstring>
#include <exception>
#include <new>

#include "platform/cexception.h"
#include "zkEx.h"

namespace feldrun {

void ExtractMultGrid::write(zkMInfo& info) const {
  const int32_t items[] = {x, dx, XCount, XIncr, y, dy, YCount, YIncr};
  for (LONG i = 0; i < 8; ++i) info.zkSetUserDef(0, i, items[i]);
}

std::optional<ExtractMultGrid::Counts> ExtractMultGrid::readCounts(const zkUserDatas& u) {
  if (u.Count() == 0) return std::nullopt;
  const zkUserData& group = u[0];
  auto longAt = [&group](uint32_t i) -> std::optional<int32_t> {
    const zkUserDataItem& item = group[i];
    if (item.type != zkLONG || item.count < 1 || item.data == nullptr) return std::nullopt;
    return *static_cast<const LONG*>(item.data);
  };
  const auto xc = longAt(2), yc = longAt(6);
  if (!xc || !yc) return std::nullopt;
  return Counts{*xc, *yc};
}

namespace {

// One axis of the window: start and size within an extent, from the switch, the start and the
// size parameters.
void fitWindow(int32_t on, int32_t start, int32_t size, int32_t extent, int32_t* from, int32_t* length, bool* corrected) {
  if (on == 0) {
    *from = 0;
    *length = extent;
    return;
  }
  *from = start;
  if (start < 0 || start > extent) {
    *from = 0;
    *corrected = true;
  }
  *length = size;
  if (size < 1 || int64_t{*from} + size > extent) {
    *length = extent - *from;
    *corrected = true;
  }
}

// A range given by first and last (inclusive) within count entries, as [from, to).
void fitRange(int32_t on, int32_t first, int32_t last, int32_t count, int32_t* from, int32_t* to, bool* corrected) {
  if (on == 0) {
    *from = 0;
    *to = count;
    return;
  }
  *from = first;
  if (first < 0 || first > count) {
    *from = 0;
    *corrected = true;
  }
  const int64_t end = int64_t{last} + 1;
  *to = static_cast<int32_t>(std::clamp<int64_t>(end, INT32_MIN, INT32_MAX));
  if (end > count || end - *from < 1) {
    *to = count;
    *corrected = true;
  }
}

// One axis of the grid: the increment, then the count; start, tile size and extent as fitted.
void fitSteps(int32_t start, int32_t extent, int32_t* size, int32_t* incr, int32_t* count, bool* corrected) {
  if (*incr < 1) {
    *incr = *size;
  } else if (*incr > extent) {
    *incr = extent;
    *corrected = true;
  }
  const int32_t free = extent - start;
  if (*incr == 0) {
    *count = 0;  // an empty window holds no tile
    return;
  }
  const bool automatic = *count < 1;
  if (automatic) *count = free / *incr;
  if (start + int64_t{*count} * *incr > extent) {
    *incr = *size = static_cast<int32_t>(free / (int64_t{*count} + 1));
    *corrected = true;
    if (*incr == 0) *count = 0;
  }
  // Overlapping tiles (an increment below the tile size): only those that end inside the
  // picture. An automatic count simply is that many; a given one was too large.
  if (*count > 0 && start + int64_t{*count - 1} * *incr + *size > extent) {
    *count = (free - *size) / *incr + 1;
    *corrected |= !automatic;
  }
}

}  // namespace

TileLayout fitTiles(const ExtractMultParams& p, int32_t W, int32_t H, int32_t P, int32_t N) {
  TileLayout t;
  ExtractMultGrid& g = t.grid;
  fitWindow(p.selx, p.x, p.dx, W, &g.x, &g.dx, &t.corrected);
  fitWindow(p.sely, p.y, p.dy, H, &g.y, &g.dy, &t.corrected);
  fitRange(p.selz, p.startz, p.endz, N, &t.startz, &t.endz, &t.corrected);
  fitRange(p.selpl, p.startpl, p.endpl, P, &t.startpl, &t.endpl, &t.corrected);
  g.YIncr = p.YIncr;
  g.YCount = p.YCount;
  fitSteps(g.y, H, &g.dy, &g.YIncr, &g.YCount, &t.corrected);
  g.XIncr = p.XIncr;
  g.XCount = p.XCount;
  fitSteps(g.x, W, &g.dx, &g.XIncr, &g.XCount, &t.corrected);
  return t;
}

int64_t TileLayout::reachX() const {
  return grid.XCount > 0 ? grid.x + int64_t{grid.XCount - 1} * grid.XIncr + grid.dx : 0;
}

int64_t TileLayout::reachY() const {
  return grid.YCount > 0 ? grid.y + int64_t{grid.YCount - 1} * grid.YIncr + grid.dy : 0;
}

std::string tilingFailureCause() {
  std::string cause = "Unerwarteter Prozessorfehler!";
  try {
    throw;
  } catch (zkEx* e) {
    if (e != nullptr) {
      static constexpr char kPrefix[] = "Prozessor-Fehler: ";
      const char* text = e->GetInfoTxt();
      if (std::strncmp(text, kPrefix, sizeof kPrefix - 1) == 0) text += sizeof kPrefix - 1;
      cause = text;
    }
    delete e;
  } catch (CException* e) {
    char text[1024];
    if (e != nullptr && e->GetErrorMessage(text, sizeof text)) cause = text;
    if (e != nullptr) e->Delete();
  } catch (const std::bad_alloc&) {
    cause = "Allokation fehlgeschlagen!";
  } catch (const std::exception& e) {
    cause = e.what();
  } catch (...) {
  }
  return cause;
}

}  // namespace feldrun
