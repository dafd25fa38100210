#pragma once
// The one parameter of "Laplace", kernel parameter 0 (type code 4): the threshold of the second
// pass, 5.0 by default. 0 or above: zero crossings that differ by more than it; -2.0:
// binarisation; any other negative value: the offset picture (edge.hpp).
//
// The record lists no parameter, so a new box has none: reading creates it.
namespace kantrel {

class LaplaceParams {
 public:
  double threshold = 5.0;

  // Reads parameter 0 as the double of its VARIANT's value word. When the kernel cannot read it
  // (no parameter arrays, no entry 0), the parameter list is made anew with one double parameter
  // holding 5.0, and threshold becomes 5.0. When that fails as well, throws new zkProcEx
  // "Die Standardparameter konnten nicht ordnungsgemäß gesetzt werden.". Exceptions outside the
  // zkEx family pass unchanged.
  void zkGetParams();
  // Stores threshold as parameter 0 through the typed double store, which requires type code 4
  // (else the kernel's "Parameter konnten nicht ordnungsgemäß gesetzt werden.").
  void zkSetParams() const;
};

}  // namespace kantrel
