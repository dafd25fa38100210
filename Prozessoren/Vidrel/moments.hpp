#pragma once
// "Momenten Invarianten": one feature vector per grey image, made of up to three parts, each
// present when its switch is on:
//   translation  the central moment array of order n (m00, m10, m01, mu20, mu11, mu02, mu30, ...)
//   size         the size-normalised moments from index 3 on (eta20, eta11, eta02, eta30, ...)
//   rotation     the selected rotation invariants, in ascending number
//
//   MomentLayout layout(order, translation, size, rotation);   // layout.length() values
//   MomentWork work(order);
//   work.compute(view, layout);                                  // any element type, as doubles
//   work.write(layout, out);
#include <cstddef>
#include <cstdint>
#include <vector>

#include "geomom.hpp"
#include "zkConvert.h"
#include "zkPinDispatch.h"

namespace vidrel {

// Input and output BYTE, LONG, float or double; the input record admits double only, and the
// other input types are converted element by element.
using MomentPins = zk::Pins<zk::In<0, zk::NoShort>, zk::Out<0, zk::NoShort>>;

struct MomentLayout {
  MomentLayout(int32_t n, bool t, bool s, bool r) : order(n), translation(0), size(0), rotation(0) {
    const size_t count = static_cast<size_t>(momentCount(n));
    if (t) translation = count;
    if (s && count > 3) size = count - 3;
    if (r)
      for (int32_t k = 1; k <= inv_count(n); ++k) rotation += inv_selected(k) ? 1 : 0;
  }
  int32_t order;
  size_t translation, size, rotation;  // values of each part, 0 when off
  size_t length() const { return translation + size + rotation; }
};

class MomentWork {
 public:
  explicit MomentWork(int32_t order) : central_(centralArray(order)), normalised_(normalisedArray(order)) {}

  // The parts the layout asks for, from plane 0 of the image; returns m00.
  template <class T>
  double compute(const zkMatrixView<const T>& img, const MomentLayout& layout) {
    centralMoments(img, layout.order, central_.data());
    if (layout.size + layout.rotation > 0) sizeNormalise(central_.data(), layout.order, normalised_.data());
    if (layout.rotation > 0) invariants_ = invariants(normalised_.data(), layout.order);
    return central_[0];
  }

  // The vector, layout.length() values.
  template <class TOut>
  void write(const MomentLayout& layout, TOut* out) const {
    size_t d = 0;
    for (size_t i = 0; i < layout.translation; ++i) out[d++] = zk::convert<TOut>(central_[i]);
    for (size_t i = 0; i < layout.size; ++i) out[d++] = zk::convert<TOut>(normalised_[3 + i]);
    if (layout.rotation > 0)
      for (size_t i = 0; i < invariants_.size(); ++i)
        if (inv_selected(static_cast<int32_t>(i) + 1)) out[d++] = zk::convert<TOut>(invariants_[i]);
  }

 private:
  std::vector<double> central_;
  std::vector<double> normalised_;
  inv_list invariants_;
};

}  // namespace vidrel
