// The thresholding and the cleaning of "Zodir Geraden": integer passes over the accumulator, the
// same for every element type.
#include <algorithm>

#include "zodir_transform.hpp"

namespace zodir {

namespace {

// Sets the cells below `least` to 0 and counts the others. A cell without votes is no line,
// whatever the threshold (0 or below, or 0 % of an empty accumulator's maximum 0).
int32_t keepAtLeast(std::vector<int32_t>& cells, double least) {
  int32_t kept = 0;
  for (int32_t& c : cells) {
    if (c == 0) continue;
    if (static_cast<double>(c) < least)
      c = 0;
    else
      ++kept;
  }
  return kept;
}

int32_t thresholdRegions(ZodirAccumulator& acc, const ZodirParams& p) {
  const int32_t rows = acc.rows(), columns = acc.columns();
  const int32_t heightR = rows / p.bereiche_r, widthPhi = columns / p.bereiche_phi;
  const double fraction = p.schwelle / 100.0;
  int32_t lines = 0;
  for (int32_t i = 0; i < p.bereiche_r; ++i) {
    const int32_t r0 = i * heightR, r1 = i + 1 == p.bereiche_r ? rows : r0 + heightR;
    for (int32_t j = 0; j < p.bereiche_phi; ++j) {
      const int32_t c0 = j * widthPhi, c1 = j + 1 == p.bereiche_phi ? columns : c0 + widthPhi;
      int32_t largest = 0;
      for (int32_t r = r0; r < r1; ++r)
        for (int32_t c = c0; c < c1; ++c) {
          int32_t& cell = acc.at(r, c);
          if (cell < p.minlengthlocal) cell = 0;
          largest = std::max(largest, cell);
        }
      const double least = fraction * largest;
      for (int32_t r = r0; r < r1; ++r)
        for (int32_t c = c0; c < c1; ++c) {
          int32_t& cell = acc.at(r, c);
          if (cell == 0) continue;
          if (static_cast<double>(cell) < least)
            cell = 0;
          else
            ++lines;
        }
    }
  }
  return lines;
}

// Where a window column lands: the column itself, or across the seam of the angle axis with the
// distance row mirrored.
struct SeamColumn {
  int64_t column;
  bool mirrored;
};

}  // namespace

int32_t thresholdZodir(ZodirAccumulator& acc, const ZodirParams& p) {
  if (p.absoluteMode()) return keepAtLeast(acc.cells(), p.minlength);
  if (p.percentMode()) return keepAtLeast(acc.cells(), (p.schwelle / 100.0) * acc.maximum);
  if (p.regionalMode()) return thresholdRegions(acc, p);
  // No mode: every cell keeps its votes, and the line count stays 0.
  return 0;
}

int32_t cleanZodir(ZodirAccumulator& acc, const ZodirParams& p) {
  const int32_t nr = acc.rows(), nphi = acc.columns();
  // Half-widths and a half turn beyond the accumulator reach nothing more; a negative half-width
  // reaches the cell's own rows alone.
  const int64_t nhalf = static_cast<int64_t>(std::clamp(std::trunc(180 / p.solution), 0.0, 1073741824.0));
  const int32_t hr = static_cast<int32_t>(std::clamp(std::trunc(p.deltay / p.solution_r), 0.0, double(nr)));
  const int64_t hphi =
      static_cast<int64_t>(std::clamp(std::trunc(p.deltax / p.solution), 0.0, static_cast<double>(nphi + nhalf)));

  // Window column j (from -hphi to nphi + hphi - 1) at index j + hphi.
  std::vector<SeamColumn> seam(static_cast<size_t>(nphi + 2 * hphi));
  for (int64_t j = -hphi; j < nphi + hphi; ++j) {
    const double a = static_cast<double>(j) * p.solution + p.winkelmin;
    SeamColumn s{j, false};
    if (a < 0 && 180 + static_cast<double>(j) * p.solution + p.winkelmin < p.winkelmax)
      s = {j + nhalf, true};
    else if (a >= 180 && a - 180 >= p.winkelmin)
      s = {j - nhalf, true};
    seam[static_cast<size_t>(j + hphi)] = s;
  }

  int32_t kept = 0;
  auto examine = [&](int32_t r) {
    const int32_t i0 = std::max(0, r - hr), i1 = std::min(nr - 1, r + hr);
    for (int32_t c = 0; c < nphi; ++c) {
      const int32_t value = acc.at(r, c);
      if (value == 0) continue;
      int32_t largest = 0;
      for (int32_t i = i0; i <= i1; ++i)
        for (int64_t j = c - hphi; j <= c + hphi; ++j) {
          const SeamColumn& s = seam[static_cast<size_t>(j + hphi)];
          const int32_t row = s.mirrored ? nr - i : i;
          if (row < 0 || row >= nr || s.column < 0 || s.column >= nphi) continue;
          largest = std::max(largest, acc.at(row, static_cast<int32_t>(s.column)));
        }
      if (value < largest)
        acc.at(r, c) = 0;
      else
        ++kept;
    }
  };
  // Rows of the top band are not examined again in the bottom band where the two overlap.
  const int32_t topEnd = std::min(hr, nr);
  for (int32_t r = hr; r < nr - hr; ++r) examine(r);
  for (int32_t r = 0; r < topEnd; ++r) examine(r);
  for (int32_t r = std::max(nr - hr, topEnd); r < nr; ++r) examine(r);
  return kept;
}

}  // namespace zodir
