#pragma once
// The parameters of "Const Image" (0 "scalar" double, 1 "MCount", 2 "X", 3 "Y", 4 "Plane" longs)
// and of "Lin. Farb Rampe" (0 "Slope", 1 "Offset" doubles, 2 "MCount", 3 "X", 4 "Y", 5 "Planes"
// longs). Read from the value words of their VARIANTs, written back as VT_R8 and VT_I4.
#include <cstdint>
#include <string>

namespace pixmora {

// The shape of the generated matrices.
struct GeneratedShape {
  int32_t MCount = 0;
  int32_t X = 0;
  int32_t Y = 0;
  int32_t Planes = 0;
  // The name of the planes' parameter in its export: "Plane" or "Planes".
  const char* PlanesName = "Planes";

  // The dialogs' check, in this order: "Die Anzahl der Bilder muß mindestens 1 betragen.", then
  // the same for "der Planes", "der Pixel (X)", "der Pixel (Y)"; "" when all are at least 1.
  std::string countNote() const;
  // True when a matrix of this shape can be made: x, y and planes each at least 1.
  bool sizeValid() const { return X >= 1 && Y >= 1 && Planes >= 1; }
};

class ConstImageParams {
 public:
  double scalar = 0;
  GeneratedShape shape{0, 0, 0, 0, "Plane"};

  void zkGetParams();
  void zkSetParams() const;
};

class ImagePlaneParams {
 public:
  double Slope = 0;
  double Offset = 0;
  GeneratedShape shape;

  void zkGetParams();
  void zkSetParams() const;
};

}  // namespace pixmora
