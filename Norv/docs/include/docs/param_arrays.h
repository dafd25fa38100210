#pragma once
// The parameter array of a box (procdb::VariantArray: element 0 no parameter, elements 1..n the
// values) as the three arrays a processor library's dialog export reads and writes through the
// kernel library (vbPutPar / vbGetPar), and back.
//
// Element i of each array belongs to parameter i + 1: Types holds 32-bit zkType codes (0 byte,
// 1 short, 2 long, 3 float, 4 double, 5 text), Values one VARIANT per parameter (an empty text
// for a text parameter), Texts one pointer-sized slot per parameter up to the last text
// parameter, each null or a NUL-terminated UTF-8 byte array.
#include "procdb/variant.h"
#include "zkParameter.h"

namespace docs {

// Owns the three arrays and whatever a dialog export put in their place; destroys them at the
// end. Arrays handed to the kernel must outlive their use there (take them back with vbGetPar,
// or hand the kernel null arrays, before this object ends).
class OwnedParameterArrays {
 public:
  OwnedParameterArrays() = default;
  OwnedParameterArrays(const OwnedParameterArrays&) = delete;
  OwnedParameterArrays& operator=(const OwnedParameterArrays&) = delete;
  ~OwnedParameterArrays();

  ParameterArrays& arrays() { return arrays_; }
  const ParameterArrays& arrays() const { return arrays_; }
  // Takes the arrays the kernel holds now; an array that differs from ours replaces (and frees)
  // ours.
  void Adopt(const ParameterArrays& now);

 private:
  ParameterArrays arrays_{nullptr, nullptr, nullptr};
};

// Fills `out` (empty before) from V: nothing when V is empty or element 0 holds a negative number
// (a box without parameters); otherwise one entry per element 1..n by its variant type (byte,
// short, long, float, double; text as type 5 with its bytes in Texts; any other kind type 0 and
// an empty value).
void ToParameterArrays(const procdb::VariantArray& V, OwnedParameterArrays& out);

// Rebuilds V from the arrays a dialog left: V stays as it was when the arrays hold no types and
// element 0 of V is negative; otherwise V becomes element 0 = short 0 followed by one element per
// returned value, numbers with their own variant type and everything else the text of the same
// slot of Texts ("" when the slot is empty).
void FromParameterArrays(const ParameterArrays& arrays, procdb::VariantArray& V);

}  // namespace docs
