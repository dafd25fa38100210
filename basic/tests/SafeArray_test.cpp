#include "SafeArray.h"

#include <gtest/gtest.h>

#include <string>

#include "grundel_testing.h"

namespace {

using grundel_testing::knl;
using grundel_testing::thrownText;

const std::string kTypeText = knl("Der angegebene Datentyp ist kein Standard \"zk-Typ\"!");
const std::string kCheckData = knl("Bitte überprüfen Sie Ihre Daten!");
const std::string kAlloc = knl("Allokation fehlgeschlagen!");
const std::string kDealloc = knl("Deallokation fehlgeschlagen!");

TEST(SafeArray, CreateByTypeCode) {
  struct Case {
    zkType type;
    VARTYPE vt;
    uint32_t size;
  } cases[] = {{zkBYTE, VT_UI1, 1},   {zkSHORT, VT_I2, 2},      {zkLONG, VT_I4, 4},
               {zkFLOAT, VT_R4, 4},   {zkDOUBLE, VT_R8, 8},     {zkSTRING, VT_BSTR, sizeof(BSTR)},
               {zkVARIANT, VT_VARIANT, 16}, {zkRECORD, VT_EMPTY, 24}};
  for (const Case& c : cases) {
    SAFEARRAY* a = nullptr;
    SafeArray::Create(&a, 5u, c.type);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->vt, c.vt) << c.type;
    EXPECT_EQ(a->cbElements, c.size) << c.type;
    EXPECT_EQ(SafeArray::LBound(&a, 1), 0);
    EXPECT_EQ(SafeArray::UBound(&a, 1), 4);
    if (c.type == zkRECORD) {
      EXPECT_EQ(a->fFeatures, 0);
    }
    SafeArray::Destroy(a);
  }
  SAFEARRAY* bad = nullptr;
  EXPECT_EQ(thrownText([&] { SafeArray::Create(&bad, 5u, static_cast<zkType>(8)); }), kTypeText);
  EXPECT_EQ(thrownText([&] { SafeArray::Create(&bad, 5u, static_cast<zkType>(-1)); }), kTypeText);
  EXPECT_EQ(bad, nullptr);
}

TEST(SafeArray, CreateSeveralDimensions) {
  SAFEARRAY* a = nullptr;
  SafeArray::Create(&a, zkDOUBLE, 3, 4, 5, 6);
  EXPECT_EQ(SafeArrayGetDim(a), 3u);
  EXPECT_EQ(SafeArray::UBound(&a, 1), 3);
  EXPECT_EQ(SafeArray::UBound(&a, 2), 4);
  EXPECT_EQ(SafeArray::UBound(&a, 3), 5);
  EXPECT_EQ(SafeArrayElementCount(a), 120u);
  EXPECT_EQ(thrownText([&] { SafeArray::UBound(&a, 0); }), kCheckData);
  EXPECT_EQ(thrownText([&] { SafeArray::LBound(&a, 4); }), kCheckData);
  SafeArray::Destroy(a);

  SAFEARRAY* records = nullptr;
  EXPECT_EQ(thrownText([&] { SafeArray::Create(&records, zkRECORD, 2, 3, 4); }), kTypeText);
  EXPECT_EQ(thrownText([&] { SafeArray::Create(&records, zkBYTE, 0, 3); }), kAlloc);
}

TEST(SafeArray, RecordArraysOfAnySize) {
  SAFEARRAY* a = nullptr;
  SafeArray::CreateS(&a, 3u, 40);
  EXPECT_EQ(a->cbElements, 40u);
  EXPECT_EQ(a->vt, VT_EMPTY);
  EXPECT_EQ(SafeArrayElementCount(a), 3u);
  ASSERT_NE(a->pvData, nullptr);
  SafeArray::Destroy(a);
  SAFEARRAY* none = nullptr;
  EXPECT_EQ(thrownText([&] { SafeArray::CreateS(&none, 3u, 0); }), kAlloc);
}

TEST(SafeArray, LocksAndDestroy) {
  SafeArray::Destroy(nullptr);

  SAFEARRAY* a = nullptr;
  LONG* data = nullptr;
  SafeArray::SaCreate(&a, &data, 4u);
  EXPECT_EQ(a->vt, VT_I4);
  EXPECT_EQ(a->cLocks, 1u);
  EXPECT_EQ(static_cast<void*>(data), a->pvData);
  void* again = nullptr;
  SafeArray::Access(&a, &again);
  EXPECT_EQ(a->cLocks, 2u);
  EXPECT_EQ(thrownText([&] { SafeArray::ReDim(&a, 8); }), kAlloc);
  SafeArray::Destroy(a);  // removes both locks first

  SAFEARRAY* b = nullptr;
  SafeArray::SaCreate(&b, static_cast<double**>(nullptr), 2u);
  EXPECT_EQ(b->cLocks, 0u);
  EXPECT_EQ(thrownText([&] { SafeArray::UnAccess(b); }), kDealloc);
  SafeArray::Destroy(b);
}

TEST(SafeArray, ReDimKeepsLeadingContentAndCopyDuplicates) {
  SAFEARRAY* a = nullptr;
  BYTE* bytes = nullptr;
  SafeArray::SaCreate(&a, &bytes, 3u);
  bytes[0] = 7;
  bytes[2] = 9;
  SafeArray::UnAccess(a);
  SafeArray::ReDim(&a, 5);
  EXPECT_EQ(SafeArray::UBound(&a, 1), 4);
  EXPECT_EQ(static_cast<BYTE*>(a->pvData)[2], 9);

  SAFEARRAY* copy = nullptr;
  SafeArray::Copy(a, &copy);
  ASSERT_NE(copy, a);
  EXPECT_EQ(static_cast<BYTE*>(copy->pvData)[0], 7);
  SafeArray::Destroy(copy);
  SafeArray::Destroy(a);
  SAFEARRAY* none = nullptr;
  EXPECT_EQ(thrownText([&] { SafeArray::Copy(nullptr, &none); }),
            knl("Fehler beim Kopieren zweier Arrays!"));
  EXPECT_EQ(thrownText([&] { SafeArray::Copy(static_cast<double**>(nullptr), &none, 2, 2); }),
            knl("nicht fertig!"));
}

TEST(SafeArray, VariantArrays) {
  VARIANT v;
  VariantInit(&v);
  float* values = nullptr;
  SafeArray::vCreate(&v, &values, 3u, 1);
  EXPECT_EQ(v.vt, VT_ARRAY | VT_R4);
  EXPECT_EQ(SafeArray::LBound(&v.parray, 1), 1);
  EXPECT_EQ(SafeArray::UBound(&v.parray, 1), 3);
  EXPECT_EQ(static_cast<void*>(values), v.parray->pvData);
  SafeArray::Destroy(v.parray);

  SHORT** rows = nullptr;
  SafeArray::vCreate(&v, &rows, 3u, 2u, 0, 1);
  EXPECT_EQ(v.vt, VT_ARRAY | VT_I2);
  EXPECT_EQ(SafeArray::UBound(&v.parray, 1), 2);
  EXPECT_EQ(SafeArray::LBound(&v.parray, 2), 1);
  EXPECT_EQ(SafeArray::UBound(&v.parray, 2), 2);
  EXPECT_EQ(v.parray->cLocks, 1u);
  auto* block = static_cast<SHORT*>(v.parray->pvData);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(rows[i], block + i * 2);
  zkDynCArray::free_convert_matrix(rows);
  SafeArray::Destroy(v.parray);
}

TEST(SafeArray, TypedCopyIntoVariants) {
  const double values[] = {1.5, -2.25, 8.0};
  SAFEARRAY* a = nullptr;
  SafeArray::Copy(values, &a, 3);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->vt, VT_VARIANT);
  EXPECT_EQ(a->cLocks, 0u);
  auto* v = static_cast<VARIANT*>(a->pvData);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(v[i].vt, VT_R8);
    EXPECT_EQ(v[i].dblVal, values[i]);
  }

  // Onto an existing variant array: resized, a string held before is freed, reserved words stay.
  v[0].wReserved1 = 0x1234;
  v[1].vt = VT_BSTR;
  v[1].bstrVal = SysAllocString("weg");
  const BYTE bytes[] = {200, 3};
  SafeArray::Copy(bytes, &a, 2);
  EXPECT_EQ(SafeArray::UBound(&a, 1), 1);
  v = static_cast<VARIANT*>(a->pvData);
  EXPECT_EQ(v[0].vt, VT_UI1);
  EXPECT_EQ(v[0].bVal, 200);
  EXPECT_EQ(v[0].iVal, 200);  // the rest of the value word is cleared
  EXPECT_EQ(v[0].wReserved1, 0x1234);
  EXPECT_EQ(v[1].vt, VT_UI1);
  EXPECT_EQ(v[1].bVal, 3);

  const LONG longs[] = {-7};
  SafeArray::Copy(longs, &a, 1);
  EXPECT_EQ(static_cast<VARIANT*>(a->pvData)[0].lVal, -7);
  SafeArray::Destroy(a);

  SAFEARRAY* empty = nullptr;
  SafeArray::Copy(static_cast<const SHORT*>(nullptr), &empty, 0);
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty->vt, VT_VARIANT);
  EXPECT_EQ(SafeArrayElementCount(empty), 0u);
  SafeArray::Destroy(empty);
}

TEST(SafeArray, TypedCopyRefusesArraysThatAreNotVariantVectors) {
  SAFEARRAY* bytes = nullptr;
  SafeArray::Create(&bytes, 2u, zkBYTE);
  const float values[] = {1, 2, 3};
  EXPECT_EQ(thrownText([&] { SafeArray::Copy(values, &bytes, 3); }), kCheckData);
  EXPECT_EQ(SafeArrayElementCount(bytes), 2u);
  SafeArray::Destroy(bytes);
}

}  // namespace
