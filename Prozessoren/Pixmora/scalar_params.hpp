#pragma once
// The one parameter of the scalar processors and of "Perturb": 0 "scalar" (double), read from the
// value word of its VARIANT and written back as VT_R8.
namespace pixmora {

class ScalarParams {
 public:
  double scalar = 0;

  void zkGetParams();
  void zkSetParams() const;
};

}  // namespace pixmora
