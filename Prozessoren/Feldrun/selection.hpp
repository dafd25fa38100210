#pragma once
// Selection lists of "Extrakt Feat" and "Extrakt Obj": the text that names elements, such as
// 1;3;6-9, its parsed ranges, their check against the number of elements there are, and the two
// parameters that hold text and inversion switch.
//
// Grammar: items separated by ";" or ","; an item is a whole number or two joined by "-" (a
// range, which may run downwards: 9-6). Numbers count from 1; blanks and carriage returns may
// stand around them. Items keep their order; an element may be named more than once. A separator
// at the very end is ignored. The empty text selects everything.
#include <cstdint>
#include <string>
#include <vector>

#include "SafeArray.h"
#include "zkInterface.h"

namespace feldrun {

// A growing list of 32-bit integers held in a locked one-dimensional safe array (element type
// 2). Failures of the array operations are the basic library's zkKnlEx.
class SafeLongArray : public SafeArray {
 public:
  SafeLongArray() = default;
  ~SafeLongArray() override;
  SafeLongArray(const SafeLongArray&) = delete;
  SafeLongArray& operator=(const SafeLongArray&) = delete;

  // n entries; those there keep their values, new ones are 0. The array is created and locked at
  // the first resize, later unlocked, resized and locked again.
  void Resize(uint32_t n);
  // One more entry holding v.
  void Append(LONG v);
  LONG& operator[](uint32_t i) { return data[i]; }
  LONG operator[](uint32_t i) const { return data[i]; }

  SAFEARRAY* array = nullptr;  // null until the first entry
  LONG* data = nullptr;        // the locked elements
  uint32_t count = 0;
};

// The selection of one processor call or dialog: the two parameters (0 "Select", text; 1
// "fInvert", long), the parsed ranges (0-based, one start and one end per item) and their check.
// Used without a window by the compute exports; the dialog exports show it (dialogs/).
class DExtractSelect : public zkInterface {
 public:
  SafeLongArray m_RangeFrom;
  SafeLongArray m_RangeTo;
  int32_t m_bFeatures = 0;  // dialog wording: 1 features, 0 objects
  std::string m_strSelect;  // UTF-8
  int32_t m_bInvert = 0;

  // Reads parameter 0 as text and the value word of parameter 1 whatever its type tag. A kernel
  // failure of either read leaves the defaults (empty text, 0) and reports nothing.
  void GetParams();
  // Writes both parameters; without parameter arrays it makes them first (two entries, text and
  // long). A kernel failure becomes zkProcEx with text 2001 (+ language): "Die
  // Standardparameter konnten nicht ordnungsgemäß gesetzt werden.".
  void SetParams() const;
  // Parses m_strSelect into m_RangeFrom and m_RangeTo: 1 on success, 0 for the empty text and
  // for text that does not parse (the lists may then be partly filled, the start list one longer
  // when the text failed after a "-").
  int32_t ParseSelection();
  // Fits the ranges to count elements and fills directions (+1 upwards or single, -1 downwards).
  // parsed 0 makes the one range 0 to count - 1. A range wholly outside is
  // dropped (it selects nothing; a list whose every range is dropped selects everything, as the
  // one range 0 to count - 1); ends outside are clipped. Any change sets the warning "Wertebereichsüberschreitung der Parameter;
  // Standardinitialisierungen  wurden gesetzt." (two blanks before "wurden") once and gives 0;
  // otherwise 1. A text that did not parse (parsed 0, text not empty) with lists of equal length
  // selects every element, as the empty text does, and gives 1 after the warning "Die Auswahl
  // \"<text>\" kann nicht gelesen werden und wählt alles aus.". Lists of unequal length (the text
  // failed after a "-") throw zkProcEx with text 2011 (+ language): "Die Parameter konnten nicht
  // ordnungsgemäß gelesen werden.", "The parameters could not be read properly.".
  int32_t CheckSelection(LONG count, SafeLongArray& directions, int32_t parsed);
};

// The warning of the range check and of an inversion that would drop everything.
inline constexpr const char* kRangeWarning =
    "Wertebereichsüberschreitung der Parameter; Standardinitialisierungen  wurden gesetzt.";

// The indices the checked ranges select: ranges in list order, each from its start to its end in
// its direction, both ends included. A name given twice gives its index twice. More than 2^31 - 1
// indices throw zkProcEx "Allokation fehlgeschlagen!".
std::vector<LONG> selectedIndices(const DExtractSelect& s, const SafeLongArray& directions);

// The indices 0 ... count - 1 that no range selects, ascending (a range marks the same indices
// in either direction). *all is set when every index is selected; the list then holds every index.
std::vector<LONG> keptIndices(const DExtractSelect& s, LONG count, bool* all);

// The selection of a compute call over count elements (or objects): the parameters read, parsed
// and checked as above, then the selected indices in output order, or with inversion the kept
// ones. An inversion that would keep nothing keeps everything, with the range warning unless the
// check already gave it. At most one warning per call.
std::vector<LONG> selectionFor(LONG count);

}  // namespace feldrun
