#pragma once
// A processor's parameters: the three arrays a program hands over before a call, and the static
// operations through which processors and dialogs read and write them.
//
// ParameterArrays: element i of each array belongs to parameter i of the processor's ParamRecord
// list.
//   Types   one-dimensional array of 32-bit integers: the parameter's zkType code
//           (0 byte, 1 short, 2 long, 3 float, 4 double, 5 text)
//   Values  one-dimensional array of VARIANTs: the value of every non-text parameter, held as
//           VT_UI1, VT_I2, VT_I4, VT_R4 or VT_R8 for the codes 0 to 4
//   Texts   one-dimensional array of pointer-sized slots, each null or a text array (a byte
//           SAFEARRAY holding the UTF-8 text and its NUL) of a type-5 parameter; the slots of
//           other parameters are not read
// The kernel keeps the three references handed over with vbPutData or vbPutPar and does not copy
// the arrays: they stay the program's, alive and unchanged until the call has returned. The
// operations below may re-dimension them, replace text arrays in the Texts slots (destroying the
// old ones) or create the arrays when none were handed over; vbGetPar hands the references back,
// and whoever holds the arrays owns the text arrays their slots point to.
//
// Errors are thrown as zkKnlEx with these texts (behind "Prozessor-Fehler: "):
//   "Es sind keine Parameter vorhanden."                  no Types array, count asked
//   "Parameter konnten nicht gelesen werden."             index outside the arrays, no arrays
//   "Parameter konnten nicht gelesen werden (Falscher Datentyp)."
//                                                         a typed or text read of another type
//                                                         code, and the VARIANT read of a text
//   "Der angegebene Datentyp ist kein Standard \"zk-Typ\"!"  a type code outside 0 to 5
//   "Parameter konnten nicht ordnungsgemäß gesetzt werden."  any failed store, a store of the
//                                                         wrong type code, a text store from a
//                                                         VARIANT that holds no text
#include <memory>
#include <vector>

#include "Korvund.h"
#include "platform/oleauto.h"
#include "zkString.h"

struct ParameterArrays {
  SAFEARRAY* Types;
  SAFEARRAY* Values;
  SAFEARRAY* Texts;
};

class KORVUND_API Parameter {
 public:
  // True when a Types array is present.
  static bool zkExistPar();
  // Number of parameters: the length of the Types array.
  static LONG zkGetPCount();
  // Re-dimensions each array to n elements (text arrays in dropped Texts slots are destroyed), or
  // creates it with n elements when absent: Types of 32-bit integers, Values of VARIANTs, Texts
  // of empty slots.
  static void zkSetPCount(LONG n);
  // Stores the type code of parameter i.
  static void zkSetPType(LONG i, LONG type);

  // Parameter i as the program stored it (codes 0 to 4). A text parameter is refused with the
  // wrong-type text: its value lives in the Texts array, read it with the text forms below.
  static VARIANT zkGetParameter(LONG i);
  // Typed reads: the type code must be the one of the value's type (BYTE 0, SHORT 1, int,
  // unsigned int and long 2, float 3, double 4); the leading bytes of the stored value are
  // delivered unconverted.
  static void zkGetParameter(LONG i, BYTE* value);
  static void zkGetParameter(LONG i, SHORT* value);
  static void zkGetParameter(LONG i, int* value);
  static void zkGetParameter(LONG i, unsigned int* value);
  static void zkGetParameter(LONG i, long* value);
  static void zkGetParameter(LONG i, float* value);
  static void zkGetParameter(LONG i, double* value);
  // The same, then a value below min or above max is replaced by def (the bounds themselves
  // stay).
  static void zkGetParameter(LONG i, BYTE* value, BYTE def, BYTE min, BYTE max);
  static void zkGetParameter(LONG i, SHORT* value, SHORT def, SHORT min, SHORT max);
  static void zkGetParameter(LONG i, int* value, int def, int min, int max);
  static void zkGetParameter(LONG i, unsigned int* value, unsigned int def, unsigned int min, unsigned int max);
  static void zkGetParameter(LONG i, long* value, long def, long min, long max);
  static void zkGetParameter(LONG i, float* value, float def, float min, float max);
  static void zkGetParameter(LONG i, double* value, double def, double min, double max);
  // The text of text parameter i: a pointer into the kernel-held text array, valid until that
  // parameter's text is replaced; the empty text when its slot is empty.
  static void zkGetParameter(LONG i, char** text);
  // The same text copied into the string.
  static void zkGetParameter(LONG i, zkString* text);

  // Stores a value or a text. Codes 0 to 4: the VARIANT's number (any integer, floating,
  // currency, date or boolean type, by value or by reference; empty is 0) converted to the
  // parameter's type and stored as the typed stores store it; a floating value rounds to the
  // nearest integer, halves to even. A float or double parameter takes NaN and the infinities as
  // any other value of its type (its reader checks it, as it checks a workspace's values). A
  // VARIANT that holds no number, or a number outside the type's range (NaN or an infinity for an
  // integer, a finite double beyond the largest single), raises "Parameter konnten nicht
  // ordnungsgemäß gesetzt werden." and leaves the value.
  // Code 5: the VARIANT must hold a BSTR, or a reference to one.
  static void zkSetParameter(LONG i, const VARIANT& value);
  // Typed stores: the type code must be the value's (table above); stored as VT_UI1, VT_I2,
  // VT_I4, VT_R4 or VT_R8.
  static void zkSetParameter(LONG i, BYTE value);
  static void zkSetParameter(LONG i, SHORT value);
  static void zkSetParameter(LONG i, int value);
  static void zkSetParameter(LONG i, unsigned int value);
  static void zkSetParameter(LONG i, long value);
  static void zkSetParameter(LONG i, float value);
  static void zkSetParameter(LONG i, double value);
  // Text stores: the type code must be 5; the old text array is destroyed and replaced by a new
  // one holding the text and its NUL.
  static void zkSetParameter(LONG i, const char* text);
  static void zkSetParameter(LONG i, char* text);
  static void zkSetParameter(LONG i, const zkString& text);
};

// A self-contained parameter value: an owned block of `length` bytes holding one number of type
// 0 to 4, or the characters of a text (type 5, without NUL).
class KORVUND_API zkParam {
 public:
  // Empty: no block, type -1, length 0.
  zkParam();
  zkParam(const zkParam& other);
  // A deep copy of block, type and length; the name stays.
  zkParam& operator=(const zkParam& other);
  virtual ~zkParam();

  zkParam& operator=(BYTE value);
  zkParam& operator=(SHORT value);
  zkParam& operator=(LONG value);
  // Stored as a 32-bit long.
  zkParam& operator=(long value);
  zkParam& operator=(float value);
  zkParam& operator=(double value);
  zkParam& operator=(const char* text);

  const void* data() const { return block_.get(); }
  zkString name;            // no operation sets it
  int32_t type = -1;        // zkType of the block
  LONG length = 0;          // bytes in the block

 private:
  void set(int32_t type, const void* bytes, LONG length);
  std::unique_ptr<std::byte[]> block_;
};

// An ordered list of owned zkParam; copies are deep.
class KORVUND_API zkParams {
 public:
  zkParams();
  zkParams(const zkParams& other);
  zkParams& operator=(const zkParams& other);
  virtual ~zkParams();

  LONG Count() const;
  // Deletes the entries at n and above and appends empty ones up to n.
  void Resize(LONG n);
  void Clear();
  // Entry i; an index outside the list throws zkKnlEx "Bitte überprüfen Sie Ihre Daten!".
  zkParam& operator[](LONG i);

 private:
  std::vector<std::unique_ptr<zkParam>> entries_;
};
