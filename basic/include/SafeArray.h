#pragma once
// SafeArray: a stateless wrapper over the automation arrays (platform/oleauto.h). It creates them
// by element type code, count or record size, resizes, locks, unlocks, reads bounds, copies and
// destroys them, and turns every failure into a thrown `new zkKnlEx(text)`:
//
//   "Allokation fehlgeschlagen!"        an array, its descriptor or its data cannot be created or
//                                       resized, or the array cannot be locked
//   "Deallokation fehlgeschlagen!"      an array cannot be unlocked or destroyed
//   "Bitte überprüfen Sie Ihre Daten!"  a bound cannot be read (bad array or dimension), or an
//                                       existing array is not the kind the operation fills
//   "Fehler beim Kopieren zweier Arrays!"   an array cannot be copied
//   "Der angegebene Datentyp ist kein Standard \"zk-Typ\"!"   a type code outside the table
//   "nicht fertig!"                     the row-table copy, which is not provided
//
// Nothing is retried; an array created before a later step fails (a lock, say) stays in the
// caller's pointer. All operations are static; objects exist only because callers keep one.
//
// Element type codes (zkType) and their automation element types: 0 VT_UI1, 1 VT_I2, 2 VT_I4,
// 3 VT_R4, 4 VT_R8, 5 VT_BSTR, 6 VT_VARIANT, 7 a record of 24 bytes without element type.
// Arrays made here have lower bound 0 unless the operation takes lower bounds; dimension numbers
// of the bound queries count from 1.
#include <type_traits>

#include "Grundel.h"
#include "zkEx.h"

// The automation element type of the element types the typed operations accept.
template <class T>
struct zkVarTypeOf;
template <> struct zkVarTypeOf<BYTE> { static constexpr VARTYPE vt = VT_UI1; };
template <> struct zkVarTypeOf<SHORT> { static constexpr VARTYPE vt = VT_I2; };
template <> struct zkVarTypeOf<LONG> { static constexpr VARTYPE vt = VT_I4; };
template <> struct zkVarTypeOf<float> { static constexpr VARTYPE vt = VT_R4; };
template <> struct zkVarTypeOf<double> { static constexpr VARTYPE vt = VT_R8; };
template <> struct zkVarTypeOf<VARIANT> { static constexpr VARTYPE vt = VT_VARIANT; };

class GRUNDEL_API SafeArray {
 public:
  SafeArray() = default;
  virtual ~SafeArray();

  // --- creation: the new array is stored in *a ------------------------------------------------
  // One dimension of n elements of type t (0 to 7; type 7 gives 24-byte records, no element type).
  static void Create(SAFEARRAY** a, unsigned int n, zkType t);
  // dims dimensions (dimension 1 first) of the element counts count1 and the further counts,
  // which are read as int arguments: Create(&a, zkDOUBLE, 3, 4, 5, 6). t must be 0 to 6.
  static void Create(SAFEARRAY** a, zkType t, LONG dims, LONG count1, ...);
  // One dimension of n records of size bytes (size > 0), without element type.
  static void CreateS(SAFEARRAY** a, unsigned int n, LONG size);
  // One dimension of n elements of T's automation type (BYTE, SHORT, LONG, float, double,
  // VARIANT). When p is not null the array is locked and *p receives its data; it stays locked.
  template <class T>
  static void SaCreate(SAFEARRAY** a, T** p, unsigned int n) {
    void* data = SaCreateTyped(a, zkVarTypeOf<T>::vt, p != nullptr, n);
    if (p != nullptr) *p = static_cast<T*>(data);
  }
  // As SaCreate, but the array (lower bound `lower`) goes into the variant, whose type becomes
  // VT_ARRAY | element type. The variant's previous content is overwritten, not freed.
  template <class T>
  static void vCreate(VARIANT* v, T** p, unsigned int n, LONG lower) {
    void* data = vCreateTyped(v, zkVarTypeOf<T>::vt, p != nullptr, n, lower);
    if (p != nullptr) *p = static_cast<T*>(data);
  }
  // Two dimensions in a variant: dimension 1 has rows elements from lowerRows, dimension 2 cols
  // elements from lowerCols. When r is not null the array is locked and *r receives a new table
  // of rows row pointers, row i at element i * cols of the data (the data read in memory order as
  // rows rows of cols elements). The caller frees the table with
  // zkDynCArray::free_convert_matrix before destroying the array.
  template <class T>
  static void vCreate(VARIANT* v, T*** r, unsigned int rows, unsigned int cols, LONG lowerRows,
                      LONG lowerCols);

  // --- use of existing arrays ----------------------------------------------------------------
  // Resizes the last dimension of *a to n elements, lower bound 0, keeping the leading content.
  static void ReDim(SAFEARRAY** a, unsigned int n);
  // Locks *a and stores its data pointer in *d.
  static void Access(SAFEARRAY** a, void** d);
  template <class T>
  static void Access(SAFEARRAY** a, T** d) {
    *d = static_cast<T*>(LockData(a));
  }
  // Removes one lock.
  static void UnAccess(SAFEARRAY* s);
  // Nothing for null; otherwise removes the locks one by one, then destroys s. The caller's
  // pointer is not cleared.
  static void Destroy(SAFEARRAY* s);
  static LONG UBound(SAFEARRAY** a, unsigned int dim);
  static LONG LBound(SAFEARRAY** a, unsigned int dim);
  // *d receives a new copy of s (an array already in *d is not freed).
  static void Copy(SAFEARRAY* s, SAFEARRAY** d);
  // Fills *a with n variants holding e[0] ... e[n-1], for BYTE, SHORT, LONG, float and double
  // elements: a null *a becomes a new one-dimensional variant array, an existing one must be a
  // one-dimensional variant array ("Bitte überprüfen Sie Ihre Daten!" otherwise) and is resized
  // to n. Each variant gets the element's type and value; a string or array it held is freed
  // first; its reserved words stay as they were.
  template <class T>
  static void Copy(const T* e, SAFEARRAY** a, LONG n);
  // Not provided: always throws "nicht fertig!".
  static void Copy(double** rows, SAFEARRAY** a, LONG nRows, LONG nCols);

 private:
  // Locks *a and returns its data.
  static void* LockData(SAFEARRAY** a);
  // Create and, when lock is set, lock the array and return its data (else null).
  static void* SaCreateTyped(SAFEARRAY** a, VARTYPE vt, bool lock, unsigned int n);
  static void* vCreateTyped(VARIANT* v, VARTYPE vt, bool lock, unsigned int n, LONG lower);
  static void* vCreate2Typed(VARIANT* v, VARTYPE vt, bool lock, unsigned int rows,
                             unsigned int cols, LONG lowerRows, LONG lowerCols);
  // Creates or resizes *a as a one-dimensional variant array of n elements, locks it and returns
  // its data.
  static VARIANT* PrepareVariants(SAFEARRAY** a, LONG n);
};

#include "zkDynCArray.h"

template <class T>
void SafeArray::vCreate(VARIANT* v, T*** r, unsigned int rows, unsigned int cols,
                        LONG lowerRows, LONG lowerCols) {
  void* data = vCreate2Typed(v, zkVarTypeOf<T>::vt, r != nullptr, rows, cols, lowerRows, lowerCols);
  if (r != nullptr) *r = zkDynCArray::convert_matrix(static_cast<T*>(data), rows, cols);
}

template <class T>
void SafeArray::Copy(const T* e, SAFEARRAY** a, LONG n) {
  static_assert(!std::is_same_v<T, VARIANT>, "the typed copy takes numeric elements");
  constexpr VARTYPE vt = zkVarTypeOf<T>::vt;
  VARIANT* out = PrepareVariants(a, n);
  for (LONG i = 0; i < n; ++i) {
    VARIANT& v = out[i];
    if ((v.vt & VT_BYREF) == 0 && (v.vt == VT_BSTR || (v.vt & VT_ARRAY) != 0)) {
      const uint16_t r1 = v.wReserved1, r2 = v.wReserved2, r3 = v.wReserved3;
      VariantClear(&v);
      v.wReserved1 = r1;
      v.wReserved2 = r2;
      v.wReserved3 = r3;
    }
    v.vt = vt;
    v.ullVal = 0;
    if constexpr (vt == VT_UI1) v.bVal = e[i];
    else if constexpr (vt == VT_I2) v.iVal = e[i];
    else if constexpr (vt == VT_I4) v.lVal = e[i];
    else if constexpr (vt == VT_R4) v.fltVal = e[i];
    else v.dblVal = e[i];
  }
  UnAccess(*a);
}
