#pragma once
// Printing a plain text under a head line (File/Print of the protocol pane).
//
// The layout is its own step, so that it can be checked without a printer: the text is cut into
// lines at each CR LF, every line loses its trailing blanks, and a line wider than the usable
// width is wrapped character by character: when the piece grows too wide, the part that fits
// less its last character is printed, and the next piece starts with the character held back,
// so each printed part is one character shorter than the longest part that fits and every
// character is printed exactly once. A page is full when the running height of its lines would
// exceed the usable height with the next line; that line then starts a new page at the top
// margin. Every page holds the lines that fit, the first and every later one alike.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace mainwin {

// One printed line: the page (from 0), the vertical position of its top from the page's top
// margin, and its text.
struct PrintedLine {
  int32_t Page = 0;
  int32_t Top = 0;
  std::string Text;
  bool operator==(const PrintedLine&) const = default;
};

// Lays out `text` for a usable area of `width` by `height` (device units); `measure` gives a
// text's width and `lineHeight` the height of one line. A width narrower than one character
// raises automation error 5.
std::vector<PrintedLine> LayoutPrintText(const std::string& text, int32_t width, int32_t height,
                                         const std::function<int32_t(const std::string&)>& measure,
                                         int32_t lineHeight);

// Prints `text` on the current printer (ostrakit::CurrentPrinter) in Tahoma 12 points bold, with
// margins of 20 mm left and right and 25 mm top and bottom, under `head` (the part after its last
// separator) centred in the top margin, as one ostrakit::PrintJob: printer errors are raised as
// automation error 482 (with nowhere to print before anything is painted), a PDF file that could
// not be written as plat::FileWriteFailure, the old file kept.
void PrintText(const std::string& text, const std::string& head);

}  // namespace mainwin
