#pragma once
// The texts of the document windows: the numbers they use of the workbench's numbered table, and
// the windows' own texts (above kOwnTextsStart), which the table does not hold. Both in the
// workbench's current language, with the table's placeholders: "|a" a double quote, "|n" CR LF,
// "|1".."|9" the values.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace docs {

enum DocTextId : int32_t {
  kTxtObject = 101,
  kTxtChartCaption = 2477,
  kTxtTableCaption = 2478,
  kTxtPictureCaption = 2479,
  kTxtTextOutCaption = 2480,
  kTxtChartNotEnoughData = 3021,
  kTxtChartPlaneCaption = 3022,  // |1 the base caption, |2 the plane
  kTxtChartFailed = 3025,
  kTxtPictureTooLarge = 3041,
  kTxtNoDataObjects = 3061,
  kTxtObjectsHeader = 3062,   // |1 objects, |2 elements of the first object
  kTxtObjectsLimited = 3063,  // |1 objects written
  kTxtElementsLimited = 3064, // |1 elements written per object
  kTxtUserInterrupt = 3066,   // |1 object, |2 element
  kTxtOutputFailed = 3067,
  kTxtTextSaveFilter = 50004,
  kTxtChartSaveFilter = 50006,

  kOwnTextsStart = 0x7f000000,
  kTxtPictureSaveFilter,      // bitmap and JPEG files
  kTxtPictureFormatRefused,   // |1 the file
  kTxtInvalidPicture,         // a file the picture loader cannot read (error 481)
  kTxtChartFormatRefused,     // |1 the file
  kTxtChartUndrawableValues,  // the chart holds NaN or infinities
  kTxtChartLegendLimited,     // |1 the series the legend names, |2 the series drawn
  kTxtChartLabelRefused,      // |1 the label
  kTxtTextCodePageRefused,    // |1 the file, |2 the character, |3 its line
  kTxtPathNotHeld,            // |1 the path a chooser would store, |2 its first character outside Windows-1252
  kTxtUserInterruptInPass,    // |1 object, |2 element, |3 the pass of a continuous run
};

// The text in the current language, placeholders not replaced; empty when unknown.
std::string GetResString(int32_t id);
// GetResString with the placeholders replaced.
std::string Text(int32_t id, std::initializer_list<std::string_view> values = {});

}  // namespace docs
