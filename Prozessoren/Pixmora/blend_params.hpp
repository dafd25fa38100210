#pragma once
// The one parameter of "BlendImage": 0 "blendfaktor" (double), the weight of input 0; input 1
// takes 1 - blendfaktor. Read by its VARIANT's type tag (a box may hold it as an integer or a
// single), written back as VT_R8; any value is taken, none is limited.
namespace pixmora {

class BlendParams {
 public:
  double blendfaktor = 0;

  void zkGetParams();
  void zkSetParams() const;
};

}  // namespace pixmora
