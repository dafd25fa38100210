#pragma once
// The tool-tip text of a pin or a connection: the element types it accepts, one per line, the
// current one marked. Lines end in CR LF.
#include <cstdint>
#include <string>

namespace board::view {

// typeMask: the accepted types (bit t for zkType t); currentType: the type at the pin; tipText:
// the pin's own tip, empty for a connection.
// With a tip: "   " + tip + " " CR LF "   ---------  ", then per accepted type CR LF, " >" for the
// current type or "   " for the others, and the padded name ("Byte  ", "Long  ", "Float  ",
// "Double  "). Without a tip the same lines without marker and without the leading CR LF and
// first blank: a connection of type 2 gets "  Long  ". The 16-bit type 1 is never listed; a
// mask without listed types and no tip give the empty text.
std::string PinTypeText(int32_t typeMask, int32_t currentType, const std::string& tipText);

}  // namespace board::view
