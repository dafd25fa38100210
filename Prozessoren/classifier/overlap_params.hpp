#pragma once
// The parameters of "Ovl", read by its compute export and by its dialog DlgOvl:
//   0 "k"           long   the number of neighbours; the measure takes at least 3 and at most
//                          one less than the number of samples
//   1 "qo"          long   the variant reported: 0 qo'', 1 qo', any other value qo
//   2 "OvlApriori"  short  0 every sample weighs the same in the mean, any other value every
//                          class
#include <cstdint>

namespace classifier {

class OvlParams {
 public:
  int32_t k = 3;
  int32_t qo = 2;
  int32_t OvlApriori = 0;

  // From the value words of their VARIANTs, whatever their type tags: k and qo as 32-bit,
  // OvlApriori as 16-bit signed numbers. A missing parameter passes the kernel's
  // "Parameter konnten nicht gelesen werden." on.
  void zkGetParams();
  // As VARIANTs of type VT_I4, VT_I4 and VT_I2 (OvlApriori cut to 16 bits), index 0 first.
  void zkSetParams() const;
};

}  // namespace classifier
