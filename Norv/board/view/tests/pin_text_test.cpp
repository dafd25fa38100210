// The tool-tip text of pins and connections.
#include <gtest/gtest.h>

#include "board/view/pin_text.h"

namespace board::view {
namespace {

TEST(PinTypeText, ListsAcceptedTypesWithTheCurrentOneMarked) {
  struct Case {
    int32_t mask;
    int32_t current;
    const char* tip;
    const char* text;
  };
  const Case cases[] = {
      // A connection: its one type, without marker and without the leading line break.
      {1 << 2, 2, "", "  Long  "},
      {1 << 4, 4, "", "  Double  "},
      {0x1f, 0, "Bild",
       "   Bild \r\n   ---------  \r\n >Byte  \r\n   Long  \r\n   Float  \r\n   Double  "},
      {(1 << 0) | (1 << 3) | (1 << 4), 3, "In",
       "   In \r\n   ---------  \r\n   Byte  \r\n >Float  \r\n   Double  "},
      // A pin without a tip text lists the types only, no marker.
      {(1 << 0) | (1 << 4), 4, "", "  Byte  \r\n   Double  "},
      // The 16-bit type is never listed.
      {1 << 1, 1, "", ""},
      {0, 0, "", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PinTypeText(c.mask, c.current, c.tip), c.text) << c.mask << " " << c.tip;
}

}  // namespace
}  // namespace board::view
