#pragma once
// The numbered texts of Feldrun: the wording of the selection dialog of "Extrakt Feat" and
// "Extrakt Obj" and its parameter errors, in German (odd numbers) and English (the even number
// after it). A text is asked for by its German number plus the kernel's language number
// (0 German, 1 English). The library's zkGetString export hands out the same table.
#include <cstdint>

namespace feldrun {

enum TextId : uint32_t {
  kTextCancel = 1001,
  kTextObjectCaption = 1011,
  kTextFeatureCaption = 1021,
  kTextObjectLabel = 1031,
  kTextFeatureLabel = 1041,
  kTextObjectHelp = 1051,
  kTextFeatureHelp = 1061,
  kTextInvert = 1071,
  kTextObjectNote = 1081,
  kTextFeatureNote = 1091,
  kTextSetParamsFailed = 2001,
  kTextParamsUnreadable = 2011,
};

// The text with that number (UTF-8); the empty text for a number the table does not hold.
const char* text(uint32_t id);

// The text base + the kernel's current language number.
const char* localText(TextId base);

}  // namespace feldrun
