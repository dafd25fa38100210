#include "platform/oleauto.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

TEST(Variant, IsSixteenBytesWithTypeAtZeroAndLittleEndianValueAtEight) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_I4;
  v.lVal = 0x12345678;
  unsigned char bytes[sizeof(VARIANT)];
  std::memcpy(bytes, &v, sizeof v);
  ASSERT_EQ(sizeof(VARIANT), 16u);
  EXPECT_EQ(bytes[0], VT_I4);
  EXPECT_EQ(bytes[8], 0x78);
  EXPECT_EQ(bytes[11], 0x12);
  EXPECT_EQ(v.iVal, 0x5678);  // callers read the low word of a stored long
}

TEST(Variant, CopyDuplicatesTheTextAndClearFreesAndEmpties) {
  VARIANT src, dst;
  VariantInit(&src);
  VariantInit(&dst);
  src.vt = VT_BSTR;
  src.bstrVal = SysAllocString("Text");
  ASSERT_EQ(VariantCopy(&dst, &src), S_OK);
  EXPECT_NE(dst.bstrVal, src.bstrVal);
  VariantClear(&src);
  EXPECT_EQ(src.vt, VT_EMPTY);
  EXPECT_STREQ(dst.bstrVal, "Text");
  VariantClear(&dst);
}

TEST(Bstr, KeepsItsByteLengthWithInnerNulsAndTwoNulsBehind) {
  BSTR b = SysAllocStringByteLen("a\0b", 3);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(SysStringByteLen(b), 3u);
  EXPECT_EQ(std::string(b, 3), std::string("a\0b", 3));
  EXPECT_EQ(b[3], 0);
  EXPECT_EQ(b[4], 0);
  ASSERT_EQ(SysReAllocString(&b, "neu"), 1);
  EXPECT_EQ(SysStringByteLen(b), 3u);
  EXPECT_STREQ(b, "neu");
  SysFreeString(b);
  EXPECT_EQ(SysAllocString(nullptr), nullptr);
  EXPECT_EQ(SysStringByteLen(nullptr), 0u);
}

// A 3 x 2 array of LONG, dimension 1 from 1 to 3, dimension 2 from -1 to 0, element (i, j)
// holding 10 * i + j.
SAFEARRAY* makeGrid() {
  SAFEARRAYBOUND bounds[2] = {{3, 1}, {2, -1}};
  SAFEARRAY* sa = SafeArrayCreate(VT_I4, 2, bounds);
  for (int32_t j = -1; j <= 0; ++j)
    for (int32_t i = 1; i <= 3; ++i) {
      int32_t index[2] = {i, j};
      void* p = nullptr;
      SafeArrayPtrOfIndex(sa, index, &p);
      *static_cast<int32_t*>(p) = 10 * i + j;
    }
  return sa;
}

int32_t at(SAFEARRAY* sa, int32_t i, int32_t j) {
  int32_t index[2] = {i, j};
  void* p = nullptr;
  EXPECT_EQ(SafeArrayPtrOfIndex(sa, index, &p), S_OK);
  return p != nullptr ? *static_cast<int32_t*>(p) : -9999;
}

TEST(PlatSafeArray, CreateKeepsBoundsPerDimensionAndRunsTheFirstIndexFastest) {
  SAFEARRAY* sa = makeGrid();
  ASSERT_NE(sa, nullptr);
  int32_t lo = 0, hi = 0;
  EXPECT_EQ(SafeArrayGetDim(sa), 2u);
  EXPECT_EQ(SafeArrayGetElemsize(sa), 4u);
  SafeArrayGetLBound(sa, 1, &lo);
  SafeArrayGetUBound(sa, 1, &hi);
  EXPECT_EQ(lo, 1);
  EXPECT_EQ(hi, 3);
  SafeArrayGetLBound(sa, 2, &lo);
  SafeArrayGetUBound(sa, 2, &hi);
  EXPECT_EQ(lo, -1);
  EXPECT_EQ(hi, 0);
  EXPECT_EQ(SafeArrayGetUBound(sa, 3, &hi), DISP_E_BADINDEX);

  const auto* data = static_cast<const int32_t*>(sa->pvData);
  EXPECT_EQ(data[0], 10 * 1 - 1);
  EXPECT_EQ(data[1], 10 * 2 - 1);  // (2, -1) follows (1, -1)
  EXPECT_EQ(data[3], 10 * 1 + 0);

  int32_t outside[2] = {4, 0};
  void* p = nullptr;
  EXPECT_EQ(SafeArrayPtrOfIndex(sa, outside, &p), DISP_E_BADINDEX);
  EXPECT_EQ(SafeArrayDestroy(sa), S_OK);
}

TEST(PlatSafeArray, RedimOfTheLastDimensionKeepsContentAndZeroesNewElements) {
  SAFEARRAY* sa = makeGrid();
  SAFEARRAYBOUND grown{4, -1};
  ASSERT_EQ(SafeArrayRedim(sa, &grown), S_OK);
  int32_t hi = 0;
  SafeArrayGetUBound(sa, 2, &hi);
  EXPECT_EQ(hi, 2);
  for (int32_t i = 1; i <= 3; ++i) {
    EXPECT_EQ(at(sa, i, -1), 10 * i - 1);
    EXPECT_EQ(at(sa, i, 0), 10 * i);
    EXPECT_EQ(at(sa, i, 1), 0);
    EXPECT_EQ(at(sa, i, 2), 0);
  }
  SAFEARRAYBOUND shrunk{1, -1};
  ASSERT_EQ(SafeArrayRedim(sa, &shrunk), S_OK);
  EXPECT_EQ(SafeArrayElementCount(sa), 3u);
  EXPECT_EQ(at(sa, 3, -1), 29);
  SafeArrayDestroy(sa);
}

TEST(PlatSafeArray, LocksBlockDestroyAndRedimUntilReleased) {
  SAFEARRAY* sa = SafeArrayCreateVector(VT_UI1, 0, 4);
  void* data = nullptr;
  ASSERT_EQ(SafeArrayAccessData(sa, &data), S_OK);
  ASSERT_EQ(SafeArrayLock(sa), S_OK);
  SAFEARRAYBOUND b{8, 0};
  EXPECT_EQ(SafeArrayRedim(sa, &b), DISP_E_ARRAYISLOCKED);
  EXPECT_EQ(SafeArrayDestroy(sa), DISP_E_ARRAYISLOCKED);
  SafeArrayUnlock(sa);
  EXPECT_EQ(SafeArrayDestroy(sa), DISP_E_ARRAYISLOCKED);
  SafeArrayUnaccessData(sa);
  EXPECT_EQ(SafeArrayUnlock(sa), E_UNEXPECTED);
  EXPECT_EQ(SafeArrayDestroy(sa), S_OK);
}

TEST(PlatSafeArray, CopyDuplicatesTextAndVariantElementsAndHasNoLocks) {
  SAFEARRAY* texts = SafeArrayCreateVector(VT_BSTR, 0, 2);
  static_cast<BSTR*>(texts->pvData)[0] = SysAllocString("eins");
  SAFEARRAY* vars = SafeArrayCreateVector(VT_VARIANT, 1, 1);
  VARIANT& v = static_cast<VARIANT*>(vars->pvData)[0];
  v.vt = VT_BSTR;
  v.bstrVal = SysAllocString("zwei");
  SafeArrayLock(texts);

  SAFEARRAY* textsCopy = nullptr;
  SAFEARRAY* varsCopy = nullptr;
  ASSERT_EQ(SafeArrayCopy(texts, &textsCopy), S_OK);
  ASSERT_EQ(SafeArrayCopy(vars, &varsCopy), S_OK);
  EXPECT_EQ(textsCopy->cLocks, 0u);
  SafeArrayUnlock(texts);
  SafeArrayDestroy(texts);
  SafeArrayDestroy(vars);

  auto* t = static_cast<BSTR*>(textsCopy->pvData);
  EXPECT_STREQ(t[0], "eins");
  EXPECT_EQ(t[1], nullptr);
  const VARIANT& vc = static_cast<VARIANT*>(varsCopy->pvData)[0];
  EXPECT_EQ(vc.vt, VT_BSTR);
  EXPECT_STREQ(vc.bstrVal, "zwei");
  int32_t lo = 0;
  SafeArrayGetLBound(varsCopy, 1, &lo);
  EXPECT_EQ(lo, 1);
  SafeArrayDestroy(textsCopy);
  SafeArrayDestroy(varsCopy);
}

}  // namespace
