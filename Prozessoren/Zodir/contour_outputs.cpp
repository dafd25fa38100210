#include "contour_outputs.hpp"

namespace zodir {

const std::array<std::array<uint8_t, 3>, kContourColourCount> ContourColourTable = {{
    {255, 0, 0},     {0, 255, 0},     {0, 0, 255},     {255, 128, 128}, {128, 64, 64},   {128, 0, 0},
    {255, 128, 0},   {255, 128, 255}, {192, 192, 192}, {128, 128, 0},   {128, 64, 0},    {0, 64, 128},
    {128, 255, 0},   {128, 0, 255},   {255, 0, 128},   {92, 0, 0},      {255, 128, 192}, {0, 255, 255},
    {128, 128, 255}, {0, 128, 0},     {0, 128, 128},   {0, 128, 255},   {128, 128, 64},  {255, 0, 255},
    {255, 255, 0},   {255, 128, 64},  {0, 64, 0},      {128, 128, 128}, {0, 0, 128},     {255, 255, 128},
    {128, 128, 192}, {128, 0, 64},    {128, 128, 255}, {64, 128, 128},  {64, 0, 64},     {0, 255, 128},
    {64, 0, 128},    {0, 128, 192},   {128, 255, 128}, {0, 64, 64},     {0, 255, 64},    {0, 0, 64},
    {128, 0, 128},   {128, 255, 255}, {0, 128, 64},    {0, 255, 128},
}};

std::vector<uint8_t> contourMask(const LabelPlane& regions) {
  const int32_t X = regions.width(), Y = regions.height();
  std::vector<uint8_t> mask = allocating([&] { return std::vector<uint8_t>(regions.size(), 0); });
  zk::forRowBands(0, Y, 9.0 * X, [&](ptrdiff_t y0, ptrdiff_t y1) {
    for (auto y = static_cast<int32_t>(y0); y < y1; ++y) {
      const int32_t* r = regions.row(y);
      const int32_t* up = y > 0 ? regions.row(y - 1) : nullptr;
      const int32_t* down = y + 1 < Y ? regions.row(y + 1) : nullptr;
      uint8_t* m = mask.data() + static_cast<size_t>(y) * X;
      for (int32_t x = 0; x < X; ++x) {
        const int32_t v = r[x];
        if (v == 0) continue;
        if (up == nullptr || down == nullptr || x == 0 || x == X - 1) {
          m[x] = 1;  // on the image border: a neighbour lies outside
          continue;
        }
        m[x] = up[x - 1] != v || up[x] != v || up[x + 1] != v || r[x - 1] != v || r[x + 1] != v || down[x - 1] != v ||
               down[x] != v || down[x + 1] != v;
      }
    }
  });
  return mask;
}

RegionPixels::RegionPixels(const LabelPlane& regions, int32_t regionCount) {
  allocating([&] {
    start_.assign(static_cast<size_t>(regionCount) + 1, 0);
    const int32_t* w = regions.data();
    for (size_t i = 0; i < regions.size(); ++i)
      if (w[i] != 0) ++start_[w[i]];
    for (int32_t r = 1; r <= regionCount; ++r) start_[r] += start_[r - 1];
    index_.resize(start_[regionCount]);
    std::vector<size_t> next(start_.begin(), start_.end() - 1);
    for (size_t i = 0; i < regions.size(); ++i)
      if (w[i] != 0) index_[next[w[i] - 1]++] = static_cast<uint32_t>(i);
    return 0;
  });
}

}  // namespace zodir
