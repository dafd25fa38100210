#include "transform_params.hpp"

#include "zkParameter.h"

namespace pixmora {

void TransformParams::zkGetParams() {
  Parameter::zkGetParameter(0, &TransType);
  Parameter::zkGetParameter(1, &RotDegree);
}

void TransformParams::zkGetParamsChecked() {
  Parameter::zkGetParameter(0, &TransType, 0, 0, 2);
  Parameter::zkGetParameter(1, &RotDegree);
}

void TransformParams::zkSetParams() const {
  Parameter::zkSetParameter(0, TransType);
  Parameter::zkSetParameter(1, RotDegree);
}

double TransformParams::stepAngle(double angle, int delta) {
  angle += delta < 0 ? 1 : -1;
  if (angle > 180) angle -= 360;
  if (angle < -180) angle += 360;
  return angle;
}

}  // namespace pixmora
