#pragma once
// The two outside services the scatter view's data needs: the kernel library's host entries
// (to read the feature vectors of the running output processor) and the geometry library's
// Voronoi entry. The program binds them to the real libraries (KernelHostPins, GitterelVoronoi);
// tests replace them with fakes.
#include <cstdint>
#include <string>
#include <vector>

namespace featureview {

struct WatchPoint;

// The kernel library's host entries, on its current pin and matrix.
class HostPins {
 public:
  virtual ~HostPins() = default;
  // vbSetPin / vbSetMatrix, counted from 0.
  virtual void SetPin(int32_t pin) = 0;
  virtual void SetMatrix(int32_t matrix) = 0;
  // vbGetIPinOccupied: the current input pin is connected.
  virtual bool PinOccupied() = 0;
  // vbGetMCount / vbGetVecLength; -1 on failure.
  virtual int32_t MatrixCount() = 0;
  virtual int32_t VectorLength() = 0;
  // vbGetElement converted to double; throws std::runtime_error when the element cannot be read.
  virtual double Element(int32_t index) = 0;
  // vbGetIVector_d: the current matrix as doubles; false when it cannot be read.
  virtual bool Vector(std::vector<double>& values) = 0;
  // vbSetWarning with the UTF-8 text (converted to the kernel's ANSI text).
  virtual void Warning(const std::string& text) = 0;
};

// The kernel library itself.
class KernelHostPins final : public HostPins {
 public:
  void SetPin(int32_t pin) override;
  void SetMatrix(int32_t matrix) override;
  bool PinOccupied() override;
  int32_t MatrixCount() override;
  int32_t VectorLength() override;
  double Element(int32_t index) override;
  bool Vector(std::vector<double>& values) override;
  void Warning(const std::string& text) override;
};

// Computes the Voronoi cell of every point.
class VoronoiPort {
 public:
  virtual ~VoronoiPort() = default;
  // Whether the geometry library can be loaded (Points_Set_XY computes cells only then).
  virtual bool Available() = 0;
  // Writes the cell of every point 1 .. points.size() - 1 into its Cell (element 0 unused,
  // corners from 1; neighbours are positions in `points`, 0 on the enclosing rectangle) from the
  // points' X and Y. Throws std::runtime_error with the library's text when the library cannot
  // be loaded or refuses the points.
  virtual void Compute(std::vector<WatchPoint>& points) = 0;
};

// vbVoronoi of the geometry library "Gitterel", loaded by name from the processor or program
// folder at the first call and kept loaded. The points go over in the library's record array;
// their cells come back into the points.
class GitterelVoronoi final : public VoronoiPort {
 public:
  ~GitterelVoronoi() override;
  bool Available() override;
  void Compute(std::vector<WatchPoint>& points) override;

 private:
  bool load();
  void* module_ = nullptr;
  void* entry_ = nullptr;
  void* errorEntry_ = nullptr;
};

}  // namespace featureview
