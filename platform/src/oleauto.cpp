#include "platform/oleauto.h"

#include <malloc.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

constexpr size_t kBstrHeader = 4;

uint32_t elementSize(VARTYPE vt) {
  switch (vt) {
    case VT_UI1:
    case VT_I1:
      return 1;
    case VT_I2:
    case VT_UI2:
    case VT_BOOL:
      return 2;
    case VT_I4:
    case VT_UI4:
    case VT_R4:
    case VT_INT:
    case VT_UINT:
    case VT_ERROR:
      return 4;
    case VT_R8:
    case VT_CY:
    case VT_DATE:
    case VT_I8:
      return 8;
    case VT_BSTR:
    case VT_DISPATCH:
    case VT_UNKNOWN:
      return sizeof(void*);
    case VT_VARIANT:
      return sizeof(VARIANT);
    default:
      return 0;
  }
}

// Bound of dimension `dim` (1-based) in the stored, last-dimension-first order.
SAFEARRAYBOUND& boundOf(SAFEARRAY* sa, uint32_t dim) { return sa->rgsabound[sa->cDims - dim]; }

size_t dataBytes(const SAFEARRAY* sa) {
  return static_cast<size_t>(SafeArrayElementCount(sa)) * sa->cbElements;
}

void clearElements(SAFEARRAY* sa, size_t from, size_t to) {
  if (sa->pvData == nullptr) return;
  if (sa->fFeatures & FADF_BSTR) {
    auto* p = static_cast<BSTR*>(sa->pvData);
    for (size_t i = from; i < to; ++i) {
      SysFreeString(p[i]);
      p[i] = nullptr;
    }
  } else if (sa->fFeatures & FADF_VARIANT) {
    auto* p = static_cast<VARIANT*>(sa->pvData);
    for (size_t i = from; i < to; ++i) VariantClear(&p[i]);
  }
}

}  // namespace

// --- BSTR --------------------------------------------------------------------------------

BSTR SysAllocStringByteLen(const char* bytes, uint32_t len) {
  auto* block = static_cast<char*>(std::malloc(kBstrHeader + static_cast<size_t>(len) + 2));
  if (block == nullptr) return nullptr;
  std::memcpy(block, &len, kBstrHeader);
  char* text = block + kBstrHeader;
  if (bytes != nullptr)
    std::memcpy(text, bytes, len);
  else
    std::memset(text, 0, len);
  text[len] = 0;
  text[len + 1] = 0;
  return text;
}

BSTR SysAllocString(const char* text) {
  if (text == nullptr) return nullptr;
  return SysAllocStringByteLen(text, static_cast<uint32_t>(std::strlen(text)));
}

int SysReAllocString(BSTR* b, const char* text) {
  BSTR fresh = SysAllocString(text != nullptr ? text : "");
  if (fresh == nullptr) return 0;
  SysFreeString(*b);
  *b = fresh;
  return 1;
}

void SysFreeString(BSTR b) {
  if (b != nullptr) std::free(b - kBstrHeader);
}

uint32_t SysStringByteLen(BSTR b) {
  if (b == nullptr) return 0;
  uint32_t len;
  std::memcpy(&len, b - kBstrHeader, kBstrHeader);
  return len;
}

// --- VARIANT -----------------------------------------------------------------------------

void VariantInit(VARIANT* v) { std::memset(v, 0, sizeof(VARIANT)); }

HRESULT VariantClear(VARIANT* v) {
  if (v == nullptr) return E_INVALIDARG;
  if ((v->vt & VT_BYREF) == 0) {
    if (v->vt & VT_ARRAY) {
      if (v->parray != nullptr) {
        v->parray->cLocks = 0;
        SafeArrayDestroy(v->parray);
      }
    } else if (v->vt == VT_BSTR) {
      SysFreeString(v->bstrVal);
    }
  }
  v->vt = VT_EMPTY;
  v->ullVal = 0;
  return S_OK;
}

HRESULT VariantCopy(VARIANT* dst, const VARIANT* src) {
  if (dst == nullptr || src == nullptr) return E_INVALIDARG;
  if (dst == src) return S_OK;
  VARIANT copy = *src;
  if ((src->vt & VT_BYREF) == 0) {
    if (src->vt & VT_ARRAY) {
      if (src->parray != nullptr) {
        HRESULT hr = SafeArrayCopy(src->parray, &copy.parray);
        if (FAILED(hr)) return hr;
      }
    } else if (src->vt == VT_BSTR && src->bstrVal != nullptr) {
      copy.bstrVal = SysAllocStringByteLen(src->bstrVal, SysStringByteLen(src->bstrVal));
      if (copy.bstrVal == nullptr) return E_OUTOFMEMORY;
    }
  }
  VariantClear(dst);
  *dst = copy;
  return S_OK;
}

// --- SAFEARRAY ---------------------------------------------------------------------------

uint32_t SafeArrayElementCount(const SAFEARRAY* sa) {
  if (sa == nullptr) return 0;
  uint64_t n = 1;
  for (uint32_t i = 0; i < sa->cDims; ++i) n *= sa->rgsabound[i].cElements;
  return static_cast<uint32_t>(n);
}

HRESULT SafeArrayAllocDescriptor(uint32_t cDims, SAFEARRAY** out) {
  if (out == nullptr || cDims == 0 || cDims > 0xffff) return E_INVALIDARG;
  size_t bytes = offsetof(SAFEARRAY, rgsabound) + sizeof(SAFEARRAYBOUND) * cDims;
  auto* sa = static_cast<SAFEARRAY*>(std::calloc(1, bytes));
  if (sa == nullptr) return E_OUTOFMEMORY;
  sa->cDims = static_cast<uint16_t>(cDims);
  *out = sa;
  return S_OK;
}

HRESULT SafeArrayAllocData(SAFEARRAY* sa) {
  if (sa == nullptr) return E_INVALIDARG;
  uint64_t n = 1;
  for (uint32_t i = 0; i < sa->cDims; ++i) n *= sa->rgsabound[i].cElements;
  uint64_t bytes = n * sa->cbElements;
  if (bytes > (uint64_t{1} << 40)) return E_OUTOFMEMORY;
  void* data = std::calloc(bytes == 0 ? 1 : static_cast<size_t>(bytes), 1);
  if (data == nullptr) return E_OUTOFMEMORY;
  sa->pvData = data;
  return S_OK;
}

SAFEARRAY* SafeArrayCreate(VARTYPE vt, uint32_t cDims, const SAFEARRAYBOUND* bounds) {
  uint32_t size = elementSize(vt);
  if (size == 0 || bounds == nullptr) return nullptr;
  SAFEARRAY* sa = nullptr;
  if (FAILED(SafeArrayAllocDescriptor(cDims, &sa))) return nullptr;
  sa->cbElements = size;
  sa->vt = vt;
  sa->fFeatures = FADF_HAVEVARTYPE;
  if (vt == VT_BSTR) sa->fFeatures |= FADF_BSTR;
  if (vt == VT_VARIANT) sa->fFeatures |= FADF_VARIANT;
  for (uint32_t d = 1; d <= cDims; ++d) boundOf(sa, d) = bounds[d - 1];
  if (FAILED(SafeArrayAllocData(sa))) {
    std::free(sa);
    return nullptr;
  }
  return sa;
}

SAFEARRAY* SafeArrayCreateVector(VARTYPE vt, int32_t lLbound, uint32_t cElements) {
  SAFEARRAYBOUND b{cElements, lLbound};
  return SafeArrayCreate(vt, 1, &b);
}

HRESULT SafeArrayDestroyData(SAFEARRAY* sa) {
  if (sa == nullptr) return E_INVALIDARG;
  if (sa->cLocks > 0) return DISP_E_ARRAYISLOCKED;
  clearElements(sa, 0, SafeArrayElementCount(sa));
  std::free(sa->pvData);
  sa->pvData = nullptr;
  return S_OK;
}

HRESULT SafeArrayDestroyDescriptor(SAFEARRAY* sa) {
  if (sa == nullptr) return E_INVALIDARG;
  if (sa->cLocks > 0) return DISP_E_ARRAYISLOCKED;
  std::free(sa);
  return S_OK;
}

HRESULT SafeArrayDestroy(SAFEARRAY* sa) {
  if (sa == nullptr) return S_OK;
  if (sa->cLocks > 0) return DISP_E_ARRAYISLOCKED;
  SafeArrayDestroyData(sa);
  std::free(sa);
  return S_OK;
}

HRESULT SafeArrayRedim(SAFEARRAY* sa, const SAFEARRAYBOUND* lastDim) {
  if (sa == nullptr || lastDim == nullptr) return E_INVALIDARG;
  if (sa->cLocks > 0) return DISP_E_ARRAYISLOCKED;
  size_t oldCount = SafeArrayElementCount(sa);
  size_t oldBytes = oldCount * sa->cbElements;
  uint64_t newCount = lastDim->cElements;
  for (uint32_t i = 1; i < sa->cDims; ++i) newCount *= sa->rgsabound[i].cElements;
  uint64_t newBytes = newCount * sa->cbElements;
  if (newBytes > (uint64_t{1} << 40)) return E_OUTOFMEMORY;
  if (newCount < oldCount) clearElements(sa, static_cast<size_t>(newCount), oldCount);
  // The block grows by half its size at least, so that an array grown a few elements at a time
  // (a protocol text, one line after another) is copied a bounded number of times per element
  // instead of once per growth; it is given back only when it shrinks below a quarter.
  void* data = sa->pvData;
  const size_t capacity = data != nullptr ? ::malloc_usable_size(data) : 0;
  if (newBytes > capacity || newBytes < capacity / 4) {
    uint64_t bytes = newBytes == 0 ? 1 : newBytes;
    if (newBytes > capacity) bytes = std::max<uint64_t>(bytes, oldBytes + oldBytes / 2);
    data = std::realloc(sa->pvData, static_cast<size_t>(bytes));
    if (data == nullptr && bytes > newBytes && newBytes > 0)
      data = std::realloc(sa->pvData, static_cast<size_t>(newBytes));
    if (data == nullptr) return E_OUTOFMEMORY;
  }
  if (newBytes > oldBytes) std::memset(static_cast<char*>(data) + oldBytes, 0, newBytes - oldBytes);
  sa->pvData = data;
  sa->rgsabound[0] = *lastDim;
  return S_OK;
}

HRESULT SafeArrayLock(SAFEARRAY* sa) {
  if (sa == nullptr) return E_INVALIDARG;
  if (sa->cLocks == 0xffffffffu) return E_UNEXPECTED;
  ++sa->cLocks;
  return S_OK;
}

HRESULT SafeArrayUnlock(SAFEARRAY* sa) {
  if (sa == nullptr) return E_INVALIDARG;
  if (sa->cLocks == 0) return E_UNEXPECTED;
  --sa->cLocks;
  return S_OK;
}

HRESULT SafeArrayAccessData(SAFEARRAY* sa, void** data) {
  if (sa == nullptr || data == nullptr) return E_INVALIDARG;
  HRESULT hr = SafeArrayLock(sa);
  if (FAILED(hr)) return hr;
  *data = sa->pvData;
  return S_OK;
}

HRESULT SafeArrayUnaccessData(SAFEARRAY* sa) { return SafeArrayUnlock(sa); }

HRESULT SafeArrayGetUBound(SAFEARRAY* sa, uint32_t dim, int32_t* ubound) {
  if (sa == nullptr || ubound == nullptr) return E_INVALIDARG;
  if (dim < 1 || dim > sa->cDims) return DISP_E_BADINDEX;
  const SAFEARRAYBOUND& b = boundOf(sa, dim);
  *ubound = static_cast<int32_t>(static_cast<int64_t>(b.lLbound) + b.cElements - 1);
  return S_OK;
}

HRESULT SafeArrayGetLBound(SAFEARRAY* sa, uint32_t dim, int32_t* lbound) {
  if (sa == nullptr || lbound == nullptr) return E_INVALIDARG;
  if (dim < 1 || dim > sa->cDims) return DISP_E_BADINDEX;
  *lbound = boundOf(sa, dim).lLbound;
  return S_OK;
}

uint32_t SafeArrayGetDim(SAFEARRAY* sa) { return sa == nullptr ? 0 : sa->cDims; }

uint32_t SafeArrayGetElemsize(SAFEARRAY* sa) { return sa == nullptr ? 0 : sa->cbElements; }

HRESULT SafeArrayGetVartype(SAFEARRAY* sa, VARTYPE* vt) {
  if (sa == nullptr || vt == nullptr) return E_INVALIDARG;
  *vt = sa->vt;
  return S_OK;
}

HRESULT SafeArrayCopy(SAFEARRAY* src, SAFEARRAY** dst) {
  if (src == nullptr || dst == nullptr) return E_INVALIDARG;
  SAFEARRAY* copy = nullptr;
  HRESULT hr = SafeArrayAllocDescriptor(src->cDims, &copy);
  if (FAILED(hr)) return hr;
  copy->fFeatures = src->fFeatures;
  copy->cbElements = src->cbElements;
  copy->vt = src->vt;
  for (uint32_t i = 0; i < src->cDims; ++i) copy->rgsabound[i] = src->rgsabound[i];
  hr = SafeArrayAllocData(copy);
  if (FAILED(hr)) {
    std::free(copy);
    return hr;
  }
  size_t n = SafeArrayElementCount(src);
  if (src->pvData != nullptr) {
    if (src->fFeatures & FADF_BSTR) {
      auto* from = static_cast<BSTR*>(src->pvData);
      auto* to = static_cast<BSTR*>(copy->pvData);
      for (size_t i = 0; i < n; ++i)
        to[i] = from[i] == nullptr ? nullptr : SysAllocStringByteLen(from[i], SysStringByteLen(from[i]));
    } else if (src->fFeatures & FADF_VARIANT) {
      auto* from = static_cast<VARIANT*>(src->pvData);
      auto* to = static_cast<VARIANT*>(copy->pvData);
      for (size_t i = 0; i < n; ++i) VariantCopy(&to[i], &from[i]);
    } else {
      std::memcpy(copy->pvData, src->pvData, dataBytes(src));
    }
  }
  *dst = copy;
  return S_OK;
}

HRESULT SafeArrayPtrOfIndex(SAFEARRAY* sa, const int32_t* indices, void** element) {
  if (sa == nullptr || indices == nullptr || element == nullptr) return E_INVALIDARG;
  size_t offset = 0;
  size_t stride = 1;
  for (uint32_t d = 1; d <= sa->cDims; ++d) {
    const SAFEARRAYBOUND& b = boundOf(sa, d);
    int64_t i = static_cast<int64_t>(indices[d - 1]) - b.lLbound;
    if (i < 0 || i >= static_cast<int64_t>(b.cElements)) return DISP_E_BADINDEX;
    offset += static_cast<size_t>(i) * stride;
    stride *= b.cElements;
  }
  *element = static_cast<char*>(sa->pvData) + offset * sa->cbElements;
  return S_OK;
}
