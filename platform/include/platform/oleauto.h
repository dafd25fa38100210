#pragma once
// Automation value types exchanged at the host entry points: VARIANT, SAFEARRAY and BSTR.
//
// The layouts follow the automation model closely because callers read the raw fields:
// - VARIANT is a 16-byte little-endian POD with its type word at byte 0 and its value word at
//   bytes 8-15. Code may read the value word whatever the type says (the low 16 bits of a
//   stored long, for example), so no constructor or destructor touches it.
// - SAFEARRAY keeps any element size, several dimensions with lower bounds, first index fastest,
//   and a lock count. Its bounds are stored last dimension first (rgsabound[0] describes the
//   last dimension, the one a resize changes), as the automation model does.
// - BSTR is a byte string: a 4-byte byte length in front of the text and two NUL bytes behind
//   it. Texts are UTF-8 in memory.
#include <cstddef>
#include <cstdint>

#include "platform/api.h"

using VARTYPE = uint16_t;
using HRESULT = int32_t;
using VARIANT_BOOL = int16_t;
using BSTR = char*;

constexpr VARIANT_BOOL VARIANT_TRUE = -1;
constexpr VARIANT_BOOL VARIANT_FALSE = 0;

enum : VARTYPE {
  VT_EMPTY = 0,
  VT_NULL = 1,
  VT_I2 = 2,
  VT_I4 = 3,
  VT_R4 = 4,
  VT_R8 = 5,
  VT_CY = 6,
  VT_DATE = 7,
  VT_BSTR = 8,
  VT_DISPATCH = 9,
  VT_ERROR = 10,
  VT_BOOL = 11,
  VT_VARIANT = 12,
  VT_UNKNOWN = 13,
  VT_I1 = 16,
  VT_UI1 = 17,
  VT_UI2 = 18,
  VT_UI4 = 19,
  VT_I8 = 20,
  VT_INT = 22,
  VT_UINT = 23,
  VT_RECORD = 36,
  VT_ARRAY = 0x2000,
  VT_BYREF = 0x4000,
  VT_TYPEMASK = 0x0fff,
};

constexpr HRESULT S_OK = 0;
constexpr HRESULT E_INVALIDARG = static_cast<HRESULT>(0x80070057u);
constexpr HRESULT E_OUTOFMEMORY = static_cast<HRESULT>(0x8007000Eu);
constexpr HRESULT DISP_E_BADINDEX = static_cast<HRESULT>(0x8002000Bu);
constexpr HRESULT DISP_E_ARRAYISLOCKED = static_cast<HRESULT>(0x8002000Du);
constexpr HRESULT DISP_E_BADVARTYPE = static_cast<HRESULT>(0x80020008u);
constexpr HRESULT E_UNEXPECTED = static_cast<HRESULT>(0x8000FFFFu);

inline bool SUCCEEDED(HRESULT hr) { return hr >= 0; }
inline bool FAILED(HRESULT hr) { return hr < 0; }

struct SAFEARRAY;

struct VARIANT {
  VARTYPE vt;
  uint16_t wReserved1;
  uint16_t wReserved2;
  uint16_t wReserved3;
  union {
    uint8_t bVal;
    int16_t iVal;
    int32_t lVal;
    float fltVal;
    double dblVal;
    VARIANT_BOOL boolVal;
    int64_t llVal;
    uint64_t ullVal;
    BSTR bstrVal;
    SAFEARRAY* parray;
    void* byref;
    uint8_t* pbVal;
    int16_t* piVal;
    int32_t* plVal;
    float* pfltVal;
    double* pdblVal;
    BSTR* pbstrVal;
    VARIANT* pvarVal;
    SAFEARRAY** pparray;
  };
};
static_assert(sizeof(VARIANT) == 16, "VARIANT is 16 bytes");
static_assert(offsetof(VARIANT, lVal) == 8, "the value word starts at byte 8");
using VARIANTARG = VARIANT;

struct SAFEARRAYBOUND {
  uint32_t cElements;
  int32_t lLbound;
};

// Feature flags.
enum : uint16_t {
  FADF_AUTO = 0x0001,
  FADF_STATIC = 0x0002,
  FADF_EMBEDDED = 0x0004,
  FADF_FIXEDSIZE = 0x0010,
  FADF_RECORD = 0x0020,
  FADF_HAVEVARTYPE = 0x0080,
  FADF_BSTR = 0x0100,
  FADF_VARIANT = 0x0800,
};

struct SAFEARRAY {
  uint16_t cDims;
  uint16_t fFeatures;
  uint32_t cbElements;
  uint32_t cLocks;
  VARTYPE vt;  // element type, VT_EMPTY for plain records
  void* pvData;
  SAFEARRAYBOUND rgsabound[1];  // cDims entries, last dimension first
};

// --- BSTR --------------------------------------------------------------------------------
// A null BSTR is the empty text. SysStringByteLen gives the stored byte count.
PLATFORM_API BSTR SysAllocString(const char* text);
PLATFORM_API BSTR SysAllocStringByteLen(const char* bytes, uint32_t len);
PLATFORM_API int SysReAllocString(BSTR* b, const char* text);
PLATFORM_API void SysFreeString(BSTR b);
PLATFORM_API uint32_t SysStringByteLen(BSTR b);

// --- VARIANT -----------------------------------------------------------------------------
PLATFORM_API void VariantInit(VARIANT* v);
// Frees what the variant owns (BSTR, array) unless it is a reference, then makes it empty.
PLATFORM_API HRESULT VariantClear(VARIANT* v);
// Deep copy: BSTRs and arrays are duplicated. dst is cleared first.
PLATFORM_API HRESULT VariantCopy(VARIANT* dst, const VARIANT* src);

// --- SAFEARRAY ---------------------------------------------------------------------------
// bounds[0] describes dimension 1 (the fastest running index), as callers write them.
PLATFORM_API SAFEARRAY* SafeArrayCreate(VARTYPE vt, uint32_t cDims, const SAFEARRAYBOUND* bounds);
PLATFORM_API SAFEARRAY* SafeArrayCreateVector(VARTYPE vt, int32_t lLbound, uint32_t cElements);
PLATFORM_API HRESULT SafeArrayAllocDescriptor(uint32_t cDims, SAFEARRAY** out);
PLATFORM_API HRESULT SafeArrayAllocData(SAFEARRAY* sa);
PLATFORM_API HRESULT SafeArrayDestroyData(SAFEARRAY* sa);
PLATFORM_API HRESULT SafeArrayDestroyDescriptor(SAFEARRAY* sa);
// Fails with DISP_E_ARRAYISLOCKED while locks are held.
PLATFORM_API HRESULT SafeArrayDestroy(SAFEARRAY* sa);
// Changes the last dimension; the leading content is kept, new elements are zeroed.
PLATFORM_API HRESULT SafeArrayRedim(SAFEARRAY* sa, const SAFEARRAYBOUND* lastDim);
PLATFORM_API HRESULT SafeArrayLock(SAFEARRAY* sa);
PLATFORM_API HRESULT SafeArrayUnlock(SAFEARRAY* sa);
PLATFORM_API HRESULT SafeArrayAccessData(SAFEARRAY* sa, void** data);
PLATFORM_API HRESULT SafeArrayUnaccessData(SAFEARRAY* sa);
// Dimensions count from 1.
PLATFORM_API HRESULT SafeArrayGetUBound(SAFEARRAY* sa, uint32_t dim, int32_t* ubound);
PLATFORM_API HRESULT SafeArrayGetLBound(SAFEARRAY* sa, uint32_t dim, int32_t* lbound);
PLATFORM_API uint32_t SafeArrayGetDim(SAFEARRAY* sa);
PLATFORM_API uint32_t SafeArrayGetElemsize(SAFEARRAY* sa);
PLATFORM_API HRESULT SafeArrayGetVartype(SAFEARRAY* sa, VARTYPE* vt);
// Deep copy (BSTR and VARIANT elements are duplicated); the copy has no locks.
PLATFORM_API HRESULT SafeArrayCopy(SAFEARRAY* src, SAFEARRAY** dst);
// indices[0] is dimension 1.
PLATFORM_API HRESULT SafeArrayPtrOfIndex(SAFEARRAY* sa, const int32_t* indices, void** element);
PLATFORM_API uint32_t SafeArrayElementCount(const SAFEARRAY* sa);  // product over all dimensions
