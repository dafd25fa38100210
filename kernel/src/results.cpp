// Host entry points through which the programs' views read results back: the input side of the
// pin table handed over last, as a processor sees it.
#include <cstring>
#include <string>

#include "KorvundEntry.h"
#include "SafeArray.h"
#include "kernel_state.h"
#include "pins.h"
#include "zkDispatch.h"
#include "zkInterface.h"

using korvund::kernel;
using korvund::kUnknownFailure;

namespace {

template <class R, class Body>
R guardedRead(R failResult, Body&& body) {
  return korvund::guarded<R>(failResult, kUnknownFailure, std::forward<Body>(body));
}

// Replaces the program's string by a copy of the bytes.
void putText(BSTR* out, const char* bytes, size_t n) {
  BSTR fresh = SysAllocStringByteLen(bytes, static_cast<uint32_t>(n));
  if (fresh == nullptr) throw new zkKnlEx("Allokation fehlgeschlagen!");
  SysFreeString(*out);
  *out = fresh;
}

// Calls f(elements, count) with the elements of the current input matrix typed by its pin, after
// the input pin check. False, without calling f, for a pin type outside 0 to 4.
template <class F>
bool withInputElements(F&& f) {
  const LONG pin = kernel().currentPin;
  const int32_t type = korvund::inputPin(pin).type;
  if (!zkNumericTypes::contains(type)) return false;
  const zkDataObject& m = korvund::typedInputMatrix();
  zkDispatch<zkNumericTypes>(zkPinSide::Input, pin, type, [&](auto tag) {
    using T = typename decltype(tag)::type;
    f(static_cast<const T*>(m.GetRawPointer()), m.Count());
  });
  return true;
}

// The text of item 0 of user-data group 0 when that item is named "Path"; null otherwise. Looks
// without creating groups or items.
const zkUserDataItem* pathItem(const zkUserDatas& userData) {
  if (userData.Count() < 1 || userData[0].Count() < 1) return nullptr;
  const zkUserDataItem& item = userData[0][0];
  return std::strcmp(item.name, "Path") == 0 ? &item : nullptr;
}

}  // namespace

KORVUND_C int32_t vbSetPin(LONG pin) {
  zkInterface::zkSetPin(pin);
  return 1;
}

KORVUND_C int32_t vbSetMatrix(LONG matrix) {
  zkInterface::zkSetMatrix(matrix);
  return 1;
}

KORVUND_C int32_t vbGetIPinCount() { return guardedRead<int32_t>(0, [] { return korvund::inputPinCount(); }); }
KORVUND_C int32_t vbGetPinInCount() { return vbGetIPinCount(); }
KORVUND_C int32_t vbGetOPinCount() { return guardedRead<int32_t>(0, [] { return korvund::outputPinCount(); }); }

KORVUND_C int32_t vbGetIPinOccupied() {
  return guardedRead<int32_t>(0, [] { return zkPin::zkGetIPinOccupied() ? 1 : 0; });
}

KORVUND_C int32_t vbGetOPinOccupied() {
  return guardedRead<int32_t>(0, [] { return zkPin::zkGetOPinOccupied() ? 1 : 0; });
}

KORVUND_C int32_t vbGetDSUBound() { return static_cast<int32_t>(kernel().streams.Count()); }

KORVUND_C int32_t vbGetMCount() { return guardedRead<int32_t>(-1, [] { return zkInterface::zkGetMCount(); }); }

KORVUND_C int32_t vbGetVecLength() { return guardedRead<int32_t>(-1, [] { return zkInterface::zkGetVecLength(); }); }

KORVUND_C int32_t vbGetMName(BSTR* name) {
  if (name == nullptr) return 0;
  return guardedRead<int32_t>(0, [&] {
    putText(name, "", 0);
    const zkString& text = korvund::currentInputMatrix().GetName();
    putText(name, text, static_cast<size_t>(text.len()));
    return text.IsEmpty() ? 0 : -1;
  });
}

KORVUND_C int32_t vbMNameCount() {
  return guardedRead<int32_t>(0, [] { return korvund::currentInputMatrix().GetName().len(); });
}

KORVUND_C int32_t vbGetMInfo(zkMInfoVB* info) {
  if (info == nullptr) return 0;
  return guardedRead<int32_t>(0, [&] {
    const zkDataObject& m = korvund::currentInputMatrix();
    info->x = m.GetDimSize(0);
    info->y = m.GetDimSize(1);
    info->planes = m.GetDimSize(2);
    info->size = static_cast<LONG>(static_cast<uint32_t>(info->planes) * static_cast<uint32_t>(info->y) *
                                   static_cast<uint32_t>(info->x));
    putText(&info->name, m.GetName(), static_cast<size_t>(m.GetName().len()));
    if (const zkUserDataItem* path = pathItem(m.GetUserData())) {
      const char* text = static_cast<const char*>(path->data);
      putText(&info->path, text, text != nullptr ? strnlen(text, path->count) : 0);
    }
    return 1;
  });
}

KORVUND_C int32_t vbGetIVector_v(SAFEARRAY** array) {
  if (array == nullptr) return 0;
  return guardedRead<int32_t>(0, [&] {
    return withInputElements([&](const auto* elements, UINT n) {
             SafeArray::Copy(elements, array, static_cast<LONG>(n));
           })
               ? 1
               : 0;
  });
}

KORVUND_C int32_t vbGetIVector_d(SAFEARRAY** array) {
  if (array == nullptr) return 0;
  return guardedRead<int32_t>(0, [&] {
    return withInputElements([&](const auto* elements, UINT n) {
             SAFEARRAY*& a = *array;
             if (a == nullptr) {
               SafeArray::Create(&a, n, zkDOUBLE);
             } else {
               // Doubles written into any other kind of array would run past its data.
               VARTYPE vt = VT_EMPTY;
               if (SafeArrayGetDim(a) != 1 || FAILED(SafeArrayGetVartype(a, &vt)) || vt != VT_R8)
                 throw new zkKnlEx("Bitte überprüfen Sie Ihre Daten!");
               SafeArray::ReDim(&a, n);
             }
             double* out = nullptr;
             SafeArray::Access(&a, &out);
             for (UINT i = 0; i < n; ++i) out[i] = static_cast<double>(elements[i]);
             SafeArray::UnAccess(a);
           })
               ? 1
               : 0;
  });
}

KORVUND_C VARIANT vbGetElement(LONG n) {
  VARIANT failed;
  VariantInit(&failed);
  failed.vt = VT_I4;
  failed.lVal = -1;
  return guardedRead<VARIANT>(failed, [&] {
    VARIANT v;
    VariantInit(&v);
    korvund::checkType(korvund::inputPin(kernel().currentPin).type);
    withInputElements([&](const auto* elements, UINT count) {
      using T = std::remove_const_t<std::remove_pointer_t<decltype(elements)>>;
      if (n < 0 || static_cast<UINT>(n) >= count) throw new zkKnlEx("Das Element \"%d\" existiert nicht!", n);
      v.vt = zkVarTypeOf<T>::vt;
      v.ullVal = 0;
      std::memcpy(&v.lVal, &elements[n], sizeof(T));
    });
    return v;
  });
}

KORVUND_C int32_t vbGetMinMax(double* min, double* max) {
  return guardedRead<int32_t>(0, [&] { return zkInterface::zkGetMinMax(min, max) ? -1 : 0; });
}

KORVUND_C int32_t vbGetMinMaxAbs(double* min, double* max) {
  return guardedRead<int32_t>(0, [&] { return zkInterface::zkGetMinMaxAbs(min, max) ? -1 : 0; });
}

KORVUND_C int32_t vbGetMetaInfo(void*) { return 1; }
KORVUND_C int32_t vbGetIMatrix(void*) { return 0; }
