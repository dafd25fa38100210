#pragma once
// What the tests of "Kontur Erkennung" share: its parameter list, label planes written as rows,
// and the user data of the output matrices that the harness does not read back.
#include <vector>

#include "contour_regions.hpp"
#include "zkInterface.h"
#include "zodir_testing.h"

namespace zodir::testing {

// The thirteen parameters by index.
enum KonturIndex {
  kStrukLength, kAusgabe, kWhichmorph, kMorph, kUmfang, kFlaeche, kSchwer, kKompakt, kUmkreis, kInkreis,
  kSymmetrie, kPicout, kRect
};

// The record's defaults, every one a long.
inline std::vector<Param> konturParams() {
  const LONG defaults[] = {3, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1};
  std::vector<Param> p;
  for (LONG v : defaults) p.push_back(par(v));
  return p;
}

// The defaults with some parameters changed: konturParams({{kAusgabe, 1}, {kMorph, 0}}).
inline std::vector<Param> konturParams(std::initializer_list<std::pair<KonturIndex, LONG>> changes) {
  std::vector<Param> p = konturParams();
  for (const auto& [index, value] : changes) p[index] = par(value);
  return p;
}

// A plane of the given rows.
inline LabelPlane plane(const std::vector<std::vector<int32_t>>& rows) {
  LabelPlane p(static_cast<int32_t>(rows[0].size()), static_cast<int32_t>(rows.size()));
  for (size_t y = 0; y < rows.size(); ++y)
    for (size_t x = 0; x < rows[y].size(); ++x) p.at(static_cast<int32_t>(x), static_cast<int32_t>(y)) = rows[y][x];
  return p;
}

inline std::vector<std::vector<int32_t>> rowsOf(const LabelPlane& p) {
  std::vector<std::vector<int32_t>> rows;
  for (int32_t y = 0; y < p.height(); ++y) rows.emplace_back(p.row(y), p.row(y) + p.width());
  return rows;
}

// The values of a row-major matrix as a matrix of the harness.
inline Matrix imageOf(zkType type, const std::vector<std::vector<double>>& rows) {
  std::vector<double> v;
  for (const auto& r : rows) v.insert(v.end(), r.begin(), r.end());
  return matrix(type, static_cast<int32_t>(rows[0].size()), static_cast<int32_t>(rows.size()), v);
}

// The long in user data group 0, item 0 of each matrix of stream `stream` as the last call left
// it (-1 where that item is no single long). The harness numbers the streams of a call from 0,
// the connected inputs first, then the outputs.
inline std::vector<LONG> imageIndexes(int32_t stream, zkType type) {
  PinTable table({{stream, type}}, {});
  vbPutData(nullptr, nullptr, table.get());
  std::vector<LONG> indexes;
  zkInterface::zkSetPin(0);
  const LONG count = zkInterface::zkGetMCount();
  for (LONG m = 0; m < count; ++m) {
    zkInterface::zkSetMatrix(m);
    zkMInfo info;
    zkInfo::zkGetMInfo(&info);
    const zkUserDatas& groups = info.userdef;
    const zkUserDataItem& item = groups[0][0];
    indexes.push_back(item.type == zkLONG && item.count == 1 ? *static_cast<const LONG*>(item.data) : -1);
  }
  vbPutData(nullptr, nullptr, nullptr);
  return indexes;
}

}  // namespace zodir::testing
