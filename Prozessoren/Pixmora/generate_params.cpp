#include "generate_params.hpp"

#include "params_io.hpp"

namespace pixmora {

namespace {

void readShape(GeneratedShape& s, LONG first) {
  s.MCount = variantLong(first);
  s.X = variantLong(first + 1);
  s.Y = variantLong(first + 2);
  s.Planes = variantLong(first + 3);
}

void writeShape(const GeneratedShape& s, LONG first) {
  setVariant(first, s.MCount);
  setVariant(first + 1, s.X);
  setVariant(first + 2, s.Y);
  setVariant(first + 3, s.Planes);
}

}  // namespace

std::string GeneratedShape::countNote() const {
  if (MCount < 1) return "Die Anzahl der Bilder muß mindestens 1 betragen.";
  if (Planes < 1) return "Die Anzahl der Planes muß mindestens 1 betragen.";
  if (X < 1) return "Die Anzahl der Pixel (X) muß mindestens 1 betragen.";
  if (Y < 1) return "Die Anzahl der Pixel (Y) muß mindestens 1 betragen.";
  return "";
}

void ConstImageParams::zkGetParams() {
  scalar = variantDouble(0);
  readShape(shape, 1);
}

void ConstImageParams::zkSetParams() const {
  setVariant(0, scalar);
  writeShape(shape, 1);
}

void ImagePlaneParams::zkGetParams() {
  Slope = variantDouble(0);
  Offset = variantDouble(1);
  readShape(shape, 2);
}

void ImagePlaneParams::zkSetParams() const {
  setVariant(0, Slope);
  setVariant(1, Offset);
  writeShape(shape, 2);
}

}  // namespace pixmora
