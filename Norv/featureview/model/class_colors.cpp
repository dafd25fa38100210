// The class colour table and the colour of a class number.
#include "featureview/watch_model.h"

namespace featureview {

namespace {
constexpr int32_t rgb(int r, int g, int b) { return r | (g << 8) | (b << 16); }
}  // namespace

const std::array<int32_t, 34>& ClassColors() {
  static const std::array<int32_t, 34> table = {
      rgb(255, 0, 0),     rgb(255, 255, 0),   rgb(0, 204, 255),   rgb(255, 0, 255),   rgb(0, 255, 0),
      rgb(255, 128, 128), rgb(255, 255, 192), rgb(160, 160, 164), rgb(160, 224, 224), rgb(0, 128, 0),
      rgb(227, 227, 227), rgb(153, 51, 102),  rgb(51, 102, 102),  rgb(150, 150, 150), rgb(128, 128, 0),
      rgb(0, 255, 255),   rgb(128, 128, 128), rgb(128, 128, 255), rgb(0, 128, 192),   rgb(192, 192, 255),
      rgb(0, 128, 128),   rgb(105, 255, 255), rgb(204, 255, 204), rgb(166, 202, 240), rgb(204, 156, 204),
      rgb(204, 153, 255), rgb(51, 102, 255),  rgb(51, 204, 204),  rgb(51, 153, 51),   rgb(153, 153, 51),
      rgb(102, 102, 153), rgb(153, 102, 51),  rgb(255, 255, 153), rgb(153, 102, 102),
  };
  return table;
}

int32_t ClassColorIndex(int32_t k) {
  if (k <= 33) return k;
  return (k - 1) % 33 + 1;
}

}  // namespace featureview
