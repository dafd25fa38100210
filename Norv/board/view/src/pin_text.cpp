#include "board/view/pin_text.h"

namespace board::view {

std::string PinTypeText(int32_t typeMask, int32_t currentType, const std::string& tipText) {
  static constexpr const char* kNames[] = {"Byte  ", "", "Long  ", "Float  ", "Double  "};
  const bool tip = !tipText.empty();
  std::string text;
  if (tip) text = "   " + tipText + " \r\n   ---------  ";
  for (int32_t t : {0, 2, 3, 4}) {
    if (!(typeMask >> t & 1)) continue;
    text += "\r\n";
    text += tip && t == currentType ? " >" : "   ";
    text += kNames[t];
  }
  if (tip) return text;
  return text.size() > 3 ? text.substr(3) : std::string();
}

}  // namespace board::view
