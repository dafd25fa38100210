#pragma once
// The parameters of "Transform Image": 0 "TransType" (long: 0 mirror left-right, 1 mirror
// top-bottom, 2 turn) and 1 "RotDegree" (double: the angle in degrees, clockwise as shown). Read
// and written through the typed forms, which check the parameters' type codes.
#include <cstdint>

namespace pixmora {

class TransformParams {
 public:
  int32_t TransType = -1;
  double RotDegree = 0;

  // The compute export's read: the values as they are.
  void zkGetParams();
  // The dialog's read: a TransType outside 0 to 2 becomes 0.
  void zkGetParamsChecked();
  void zkSetParams() const;

  // One step of the angle's arrows: a negative delta (the upper arrow) adds 1 degree, any other
  // subtracts 1. An angle that leaves -180..180 is brought back by a whole turn (181 -> -179),
  // which keeps the picture it describes.
  static double stepAngle(double angle, int delta);
};

}  // namespace pixmora
