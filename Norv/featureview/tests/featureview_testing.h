#pragma once
// What the scatter view's tests share: tables from literals, a kernel stand-in that serves
// feature vectors and records warnings, and a geometry-library stand-in that counts its calls.
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <vector>

#include "featureview/host_ports.h"
#include "featureview/watch_model.h"

namespace featureview::testing {

// A table from rows of values.
template <typename T>
Table<T> table(std::initializer_list<std::initializer_list<T>> rows) {
  Table<T> t(static_cast<int32_t>(rows.size()), static_cast<int32_t>(rows.begin()->size()));
  int32_t r = 0;
  for (const auto& row : rows) {
    int32_t c = 0;
    for (const T& v : row) t.at(r, c++) = v;
    ++r;
  }
  return t;
}

// Input pin 0 holding one vector per matrix.
class FakeHost : public HostPins {
 public:
  std::vector<std::vector<double>> vectors;
  bool occupied = true;
  std::vector<std::string> warnings;

  void SetPin(int32_t pin) override { pin_ = pin; }
  void SetMatrix(int32_t matrix) override { matrix_ = matrix; }
  bool PinOccupied() override { return pin_ == 0 && occupied; }
  int32_t MatrixCount() override { return static_cast<int32_t>(vectors.size()); }
  int32_t VectorLength() override { return matrix_ < MatrixCount() ? static_cast<int32_t>(vectors[matrix_].size()) : -1; }
  double Element(int32_t index) override {
    if (matrix_ >= MatrixCount() || index >= VectorLength()) throw std::runtime_error("element");
    return vectors[matrix_][index];
  }
  bool Vector(std::vector<double>& values) override {
    if (matrix_ >= MatrixCount()) return false;
    values = vectors[matrix_];
    return true;
  }
  void Warning(const std::string& text) override { warnings.push_back(text); }

 private:
  int32_t pin_ = 0;
  int32_t matrix_ = 0;
};

// Gives every point a square cell of side 2 around it with no neighbours, and counts the calls.
class FakeVoronoi : public VoronoiPort {
 public:
  int calls = 0;
  bool available = true;
  bool Available() override { return available; }
  void Compute(std::vector<WatchPoint>& points) override {
    ++calls;
    for (size_t i = 1; i < points.size(); ++i) {
      const double x = points[i].X, y = points[i].Y;
      points[i].Cell = {CellVertex{}, {x - 1, y - 1}, {x + 1, y - 1}, {x + 1, y + 1}, {x - 1, y + 1}};
    }
  }
};

}  // namespace featureview::testing
