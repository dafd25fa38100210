#pragma once
// The parameter of "DirHisto": 0 "threshold" (type code 4), the magnitude a pixel's direction
// must exceed to be counted. Read as the double value word of its VARIANT, written as VT_R8.
namespace optavel {

class DirHistoParams {
 public:
  double threshold = 0.0;

  void zkGetParams();
  void zkSetParams() const;
};

}  // namespace optavel
