#include "SafeArray.h"

#include <cstdarg>
#include <vector>

#include "KnlFail.h"

using grundel::fail;
using grundel::kAllocFailed;
using grundel::kCheckData;
using grundel::kFreeFailed;

namespace {

constexpr const char* kNoZkType = "Der angegebene Datentyp ist kein Standard \"zk-Typ\"!";
constexpr int32_t kRecordSize = 24;

void check(HRESULT hr, const char* text) {
  if (FAILED(hr)) fail(text);
}

// Automation element type of the codes 0 to 6.
VARTYPE elementVarType(int32_t t) {
  static constexpr VARTYPE table[] = {VT_UI1, VT_I2, VT_I4, VT_R4, VT_R8, VT_BSTR, VT_VARIANT};
  if (t < zkBYTE || t > zkVARIANT) fail(kNoZkType);
  return table[t];
}

SAFEARRAY* created(SAFEARRAY* sa) {
  if (sa == nullptr) fail(kAllocFailed);
  return sa;
}

void* lockData(SAFEARRAY* sa) {
  void* data = nullptr;
  check(SafeArrayAccessData(sa, &data), kAllocFailed);
  return data;
}

}  // namespace

SafeArray::~SafeArray() = default;

// --- creation ------------------------------------------------------------------------------------

void SafeArray::Create(SAFEARRAY** a, unsigned int n, zkType t) {
  if (t == zkRECORD) {
    CreateS(a, n, kRecordSize);
    return;
  }
  *a = created(SafeArrayCreateVector(elementVarType(t), 0, n));
}

void SafeArray::Create(SAFEARRAY** a, zkType t, LONG dims, LONG count1, ...) {
  VARTYPE vt = elementVarType(t);
  if (dims < 1 || dims > 0xffff) fail(kAllocFailed);
  std::vector<SAFEARRAYBOUND> bounds(static_cast<size_t>(dims));
  bounds[0] = {static_cast<uint32_t>(count1), 0};
  va_list args;
  va_start(args, count1);
  for (LONG d = 1; d < dims; ++d) bounds[static_cast<size_t>(d)] = {static_cast<uint32_t>(va_arg(args, int)), 0};
  va_end(args);
  for (const SAFEARRAYBOUND& b : bounds)
    if (static_cast<int32_t>(b.cElements) < 0) fail(kAllocFailed);
  *a = created(SafeArrayCreate(vt, static_cast<uint32_t>(dims), bounds.data()));
}

void SafeArray::CreateS(SAFEARRAY** a, unsigned int n, LONG size) {
  if (size <= 0) fail(kAllocFailed);
  SAFEARRAY* sa = nullptr;
  check(SafeArrayAllocDescriptor(1, &sa), kAllocFailed);
  sa->cbElements = static_cast<uint32_t>(size);
  sa->vt = VT_EMPTY;
  sa->fFeatures = 0;
  sa->rgsabound[0] = {n, 0};
  if (FAILED(SafeArrayAllocData(sa))) {
    SafeArrayDestroyDescriptor(sa);
    fail(kAllocFailed);
  }
  *a = sa;
}

void* SafeArray::SaCreateTyped(SAFEARRAY** a, VARTYPE vt, bool lock, unsigned int n) {
  *a = created(SafeArrayCreateVector(vt, 0, n));
  return lock ? lockData(*a) : nullptr;
}

void* SafeArray::vCreateTyped(VARIANT* v, VARTYPE vt, bool lock, unsigned int n, LONG lower) {
  SAFEARRAY* sa = created(SafeArrayCreateVector(vt, lower, n));
  v->vt = static_cast<VARTYPE>(VT_ARRAY | vt);
  v->parray = sa;
  return lock ? lockData(sa) : nullptr;
}

void* SafeArray::vCreate2Typed(VARIANT* v, VARTYPE vt, bool lock, unsigned int rows,
                               unsigned int cols, LONG lowerRows, LONG lowerCols) {
  const SAFEARRAYBOUND bounds[2] = {{rows, lowerRows}, {cols, lowerCols}};
  SAFEARRAY* sa = created(SafeArrayCreate(vt, 2, bounds));
  v->vt = static_cast<VARTYPE>(VT_ARRAY | vt);
  v->parray = sa;
  return lock ? lockData(sa) : nullptr;
}

// --- use of existing arrays ------------------------------------------------------------------

void SafeArray::ReDim(SAFEARRAY** a, unsigned int n) {
  const SAFEARRAYBOUND bound{n, 0};
  check(SafeArrayRedim(*a, &bound), kAllocFailed);
}

void* SafeArray::LockData(SAFEARRAY** a) { return lockData(*a); }

void SafeArray::Access(SAFEARRAY** a, void** d) { *d = lockData(*a); }

void SafeArray::UnAccess(SAFEARRAY* s) { check(SafeArrayUnaccessData(s), kFreeFailed); }

void SafeArray::Destroy(SAFEARRAY* s) {
  if (s == nullptr) return;
  while (s->cLocks > 0) check(SafeArrayUnlock(s), kFreeFailed);
  check(SafeArrayDestroy(s), kFreeFailed);
}

LONG SafeArray::UBound(SAFEARRAY** a, unsigned int dim) {
  int32_t bound = 0;
  check(SafeArrayGetUBound(*a, dim, &bound), kCheckData);
  return bound;
}

LONG SafeArray::LBound(SAFEARRAY** a, unsigned int dim) {
  int32_t bound = 0;
  check(SafeArrayGetLBound(*a, dim, &bound), kCheckData);
  return bound;
}

void SafeArray::Copy(SAFEARRAY* s, SAFEARRAY** d) {
  check(SafeArrayCopy(s, d), "Fehler beim Kopieren zweier Arrays!");
}

void SafeArray::Copy(double**, SAFEARRAY**, LONG, LONG) { fail("nicht fertig!"); }

VARIANT* SafeArray::PrepareVariants(SAFEARRAY** a, LONG n) {
  if (n < 0) fail(kAllocFailed);
  if (*a == nullptr) {
    Create(a, static_cast<unsigned>(n), zkVARIANT);
  } else {
    // Variants written into any other kind of array would run past its data.
    VARTYPE vt = VT_EMPTY;
    if (SafeArrayGetDim(*a) != 1 || FAILED(SafeArrayGetVartype(*a, &vt)) || vt != VT_VARIANT ||
        SafeArrayGetElemsize(*a) != sizeof(VARIANT))
      fail(kCheckData);
    ReDim(a, static_cast<unsigned>(n));
  }
  return static_cast<VARIANT*>(LockData(a));
}
