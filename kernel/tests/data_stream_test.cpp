#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "zkDataStream.h"
#include "zkEx.h"

namespace {

template <class T>
zkDataObject matrixOf(zkDataTypes type, const std::vector<T>& values) {
  zkDataObject m(type);
  m.Resize(nullptr, static_cast<int>(values.size()), 1, 1, -1);
  std::memcpy(m.GetRawPointer(), values.data(), values.size() * sizeof(T));
  return m;
}

std::string what(zkEx* e) {
  std::string text = e->GetInfoTxt();
  delete e;
  return text;
}

TEST(DataObject, ResizeSetsCountAndByteSizeByElementType) {
  struct Case {
    zkDataTypes type;
    int32_t byteSize;
  } cases[] = {{zkBYTE, 12}, {zkSHORT, 24}, {zkLONG, 48}, {zkFLOAT, 48}, {zkDOUBLE, 96}, {zkTextDataType, 12}};
  for (const Case& c : cases) {
    zkDataObject m(c.type);
    m.SetName("Probe");
    m.Resize(nullptr, 4, 3, 1, -1);
    EXPECT_EQ(m.Count(), 12u) << c.type;
    EXPECT_EQ(m.GetByteSize(), c.byteSize) << c.type;
    EXPECT_NE(m.GetRawPointer(), nullptr);
    EXPECT_STREQ(m.GetName(), "Probe") << "a null name keeps the old one";
  }
  zkDataObject m(zkBYTE);
  m.Resize("neu", -1);
  EXPECT_EQ(m.Count(), 0u);
  EXPECT_EQ(m.GetByteSize(), 0);
  EXPECT_EQ(m.GetDimCount(), 0u);
  EXPECT_EQ(m.GetRawPointer(), nullptr);
  EXPECT_STREQ(m.GetName(), "neu");
}

TEST(DataObject, ResizeRefusesCountsBeyondThirtyTwoBits) {
  zkDataObject m(zkDOUBLE);
  m.Resize(nullptr, 2, 2, -1);
  try {
    m.Resize(nullptr, 65536, 65536, 2, -1);
    FAIL() << "no exception";
  } catch (zkEx* e) {
    EXPECT_EQ(what(e), "Prozessor-Fehler: Allokation fehlgeschlagen!");
  }
  EXPECT_EQ(m.Count(), 0u) << "a failed sizing leaves an empty matrix";
  EXPECT_EQ(m.GetDimCount(), 0u);
  EXPECT_EQ(m.GetRawPointer(), nullptr);
  try {
    m.Resize(nullptr, 4, -3, -1);
    FAIL() << "no exception";
  } catch (zkEx* e) {
    EXPECT_EQ(what(e), "Prozessor-Fehler: Allokation fehlgeschlagen!");
  }
}

TEST(DataObject, DimensionsAndSizeComparison) {
  zkDataObject a(zkBYTE), b(zkDOUBLE), c(zkBYTE);
  a.Resize(nullptr, 4, 3, 1, -1);
  b.Resize(nullptr, 4, 3, 1, -1);
  c.Resize(nullptr, 4, 3, -1);
  EXPECT_EQ(a.GetDimSize(0), 4);
  EXPECT_EQ(a.GetDimSize(2), 1);
  EXPECT_EQ(a.GetDimSize(3), 0);
  EXPECT_TRUE(a.CompareSize(b)) << "element types are not compared";
  EXPECT_FALSE(a.CompareSize(c));
}

TEST(DataObject, RowTableCoversRowsOfPixelsTimesPlanes) {
  zkDataObject m(zkDOUBLE);
  m.Resize(nullptr, 4, 2, 3, -1);
  EXPECT_EQ(m.Count(), 24u);
  EXPECT_EQ(m.GetByteSize(), 192);
  auto** rows = reinterpret_cast<double**>(m.GetXYPointer());
  auto* first = static_cast<double*>(m.GetRawPointer());
  EXPECT_EQ(rows[0], first);
  EXPECT_EQ(rows[1], first + 12);
  EXPECT_EQ(m[13], first + 13);

  zkDataObject vector(zkLONG);
  vector.Resize(nullptr, 5, -1);
  auto** one = reinterpret_cast<LONG**>(vector.GetXYPointer());
  EXPECT_EQ(one[0], vector.GetRawPointer()) << "a missing y counts as one row";

  m.Resize(nullptr, 2, 2, 1, -1);
  EXPECT_EQ(reinterpret_cast<double**>(m.GetXYPointer())[1],
            static_cast<double*>(m.GetRawPointer()) + 2) << "sizing rebuilds the table";
}

TEST(DataObject, MinMaxPerElementType) {
  double lo = -100, hi = -100;
  EXPECT_TRUE(matrixOf<BYTE>(zkBYTE, {3, 9, 1}).GetMinMax(lo, hi));
  EXPECT_EQ(lo, 1);
  EXPECT_EQ(hi, 9);
  EXPECT_TRUE(matrixOf<LONG>(zkLONG, {5, -2, 7, -8}).GetMinMax(lo, hi));
  EXPECT_EQ(lo, -8);
  EXPECT_EQ(hi, 7);
  EXPECT_TRUE(matrixOf<SHORT>(zkSHORT, {-300, 12}).GetMinMax(lo, hi));
  EXPECT_EQ(lo, -300);
  EXPECT_EQ(hi, 12);
  EXPECT_TRUE(matrixOf<float>(zkFLOAT, {0.5f, -1.25f}).GetMinMax(lo, hi));
  EXPECT_EQ(lo, -1.25);
  EXPECT_TRUE(matrixOf<double>(zkDOUBLE, {2.5}).GetMinMax(lo, hi));
  EXPECT_EQ(hi, 2.5);

  lo = hi = 42;
  EXPECT_FALSE(matrixOf<char>(zkTextDataType, {'a', 'b'}).GetMinMax(lo, hi));
  EXPECT_FALSE(zkDataObject(zkBYTE).GetMinMax(lo, hi)) << "a matrix without elements has no extremes";
  EXPECT_EQ(lo, 42);
  EXPECT_EQ(hi, 42);
}

TEST(DataObject, MinAbsAndMaxAbsCompareMagnitudesOnBothSides) {
  // A negative first element must not block MinAbs, and MaxAbs must keep the largest magnitude.
  std::vector<LONG> v = {-5, 2, -9, 3};
  EXPECT_EQ(*zkDataObject::MinAbs(&v.front(), &v.back()), 2);
  EXPECT_EQ(*zkDataObject::MaxAbs(&v.front(), &v.back()), -9);
  std::vector<double> d = {-0.5, 4.0, -7.5, 0.25};
  EXPECT_EQ(*zkDataObject::MinAbs(&d.front(), &d.back()), 0.25) << "the last element is in the range";
  EXPECT_EQ(*zkDataObject::MaxAbs(&d.front(), &d.back()), -7.5);
  std::vector<SHORT> s = {-32768, 5};
  EXPECT_EQ(*zkDataObject::MaxAbs(&s.front(), &s.back()), -32768);
  std::vector<BYTE> b = {7, 200, 3};
  EXPECT_EQ(*zkDataObject::MinAbs(&b.front(), &b.back()), 3);

  double lo = 0, hi = 0;
  EXPECT_TRUE(matrixOf<LONG>(zkLONG, v).GetMinMaxAbs(lo, hi));
  EXPECT_EQ(lo, 2);
  EXPECT_EQ(hi, -9) << "the picked elements keep their sign";
}

TEST(DataObject, CopiesAreDeep) {
  zkDataObject a = matrixOf<SHORT>(zkSHORT, {1, 2, 3});
  a.SetName("A");
  a.GetUserData()[0].AddItem("k", zkLONG, nullptr, 1);
  zkDataObject b(a);
  static_cast<SHORT*>(a.GetRawPointer())[0] = 99;
  a.GetUserData().free();
  a.SetName("geändert");
  EXPECT_EQ(static_cast<SHORT*>(b.GetRawPointer())[0], 1);
  EXPECT_STREQ(b.GetName(), "A");
  EXPECT_EQ(b.GetUserData().Count(), 1u);
  EXPECT_TRUE(b.CompareSize(a));
}

TEST(DataObject, ASizingToTheSameByteSizeKeepsTheBuffer) {
  zkDataObject m(zkDOUBLE);
  m.Resize("A", 4, 3, 1, -1);
  void* buffer = m.GetRawPointer();
  EXPECT_EQ(reinterpret_cast<uintptr_t>(buffer) % 64, 0u) << "element buffers start on a cache line";
  m.Resize(nullptr, 6, 2, 1, -1);
  EXPECT_EQ(m.GetRawPointer(), buffer);
  EXPECT_EQ(m.GetDimSize(0), 6);

  m.Empty();
  EXPECT_EQ(m.GetRawPointer(), nullptr);
  EXPECT_EQ(m.GetXYPointer(), nullptr);
  EXPECT_EQ(m.Count(), 0u);
  EXPECT_EQ(m.GetDimCount(), 0u);
  EXPECT_STREQ(m.GetName(), "");
  m.Resize(nullptr, 12, 1, 1, -1);
  EXPECT_EQ(m.GetRawPointer(), buffer) << "an emptied matrix keeps its buffer for the same byte size";

  m.Resize(nullptr, 13, 1, 1, -1);
  EXPECT_EQ(m.Count(), 13u);
  m.Resize(nullptr, 0, -1);
  EXPECT_EQ(m.GetRawPointer(), nullptr);
}

TEST(DataStream, IndexingGrowsWithMatricesWithoutDimensions) {
  zkDataStream s(zkFLOAT);
  zkDataObject& m = s[2];
  EXPECT_EQ(s.Count(), 3u);
  EXPECT_EQ(&m, &s[2]);
  for (UINT i = 0; i < 3; ++i) {
    EXPECT_EQ(s[i].GetDimCount(), 0u);
    EXPECT_EQ(s[i].GetDataType(), zkFLOAT);
  }
}

TEST(DataStream, ResizeKeepsLeadingMatricesAndSizesNewOnes) {
  zkDataStream s(zkLONG);
  s.Resize(5, 3, 2, 1, -1);
  ASSERT_EQ(s.Count(), 5u);
  EXPECT_EQ(s[4].Count(), 6u);
  static_cast<LONG*>(s[1].GetRawPointer())[5] = 77;
  s[1].SetName("eins");

  s.Resize(2, 0, -1);
  ASSERT_EQ(s.Count(), 2u);
  EXPECT_EQ(static_cast<LONG*>(s[1].GetRawPointer())[5], 77);
  EXPECT_STREQ(s[1].GetName(), "eins");

  s.Resize(4, 0, -1);
  EXPECT_EQ(s[3].GetDimCount(), 0u) << "a first dimension 0 leaves new matrices unsized";
  EXPECT_EQ(s[3].GetRawPointer(), nullptr);
}


TEST(DataStream, AFailedResizeAddsNoMatrix) {
  zkDataStream s(zkBYTE);
  s.Resize(1, 4, 1, -1);
  for (const std::vector<int32_t>& dims : {std::vector<int32_t>{-1, -1, 1}, {65536, 65536, 2}}) {
    try {
      s.Resize(1000, dims);
      FAIL() << "no exception";
    } catch (zkEx* e) {
      EXPECT_EQ(what(e), "Prozessor-Fehler: Allokation fehlgeschlagen!");
    }
    ASSERT_EQ(s.Count(), 1u);
    EXPECT_EQ(s[0].Count(), 4u);
  }
}
TEST(DataStream, BufferTableFollowsMatricesResizedOnTheirOwn) {
  zkDataStream s(zkBYTE);
  s.Resize(2, 4, 1, 1, -1);
  void** table = s.GetRawPointer();
  EXPECT_EQ(table[1], s[1].GetRawPointer());
  s[1].Resize(nullptr, 100, 100, 1, -1);
  EXPECT_EQ(s.GetRawPointer()[1], s[1].GetRawPointer());
}

TEST(DataStream, MinMaxCombinesMatrices) {
  zkDataStream s(zkLONG);
  double lo = 5, hi = 6;
  EXPECT_TRUE(s.GetMinMax(lo, hi));
  EXPECT_EQ(lo, 5) << "no matrices: outputs untouched";
  EXPECT_EQ(hi, 6);

  s[0] = matrixOf<LONG>(zkLONG, {4, 10});
  s[1];  // a matrix without elements adds nothing
  s[2] = matrixOf<LONG>(zkLONG, {-3, 8});
  EXPECT_TRUE(s.GetMinMax(lo, hi));
  EXPECT_EQ(lo, -3);
  EXPECT_EQ(hi, 10);
  EXPECT_TRUE(s.GetMinMaxAbs(lo, hi));
  EXPECT_EQ(lo, -3);
  EXPECT_EQ(hi, 10);

  // By magnitude over the matrices as within them: -5 and 1 are picked as least, 7 and -9 as
  // greatest; the stream's are 1 and -9.
  zkDataStream m(zkLONG);
  m[0] = matrixOf<LONG>(zkLONG, {-5, 7});
  m[1] = matrixOf<LONG>(zkLONG, {1, -9});
  EXPECT_TRUE(m.GetMinMaxAbs(lo, hi));
  EXPECT_EQ(lo, 1);
  EXPECT_EQ(hi, -9);

  s[3] = matrixOf<char>(zkTextDataType, {'x'});
  EXPECT_FALSE(s.GetMinMax(lo, hi));
}

TEST(DataStream, CopiesAreDeep) {
  zkDataStream a(zkBYTE);
  a.Resize(2, 2, 1, 1, -1);
  static_cast<BYTE*>(a[0].GetRawPointer())[0] = 5;
  a.SetName("Strom");
  zkDataStream b = a;
  static_cast<BYTE*>(a[0].GetRawPointer())[0] = 6;
  a.Clear();
  EXPECT_EQ(b.Count(), 2u);
  EXPECT_EQ(static_cast<BYTE*>(b[0].GetRawPointer())[0], 5);
  EXPECT_STREQ(b.GetName(), "Strom");
}

TEST(DataStreams, GetDsAppendsStreamsOfTheRequestedType) {
  zkDataStreams t;
  zkDataStream& s = t.GetDS(5, zkLONG);
  EXPECT_EQ(t.Count(), 6u);
  for (UINT i = 0; i < 6; ++i) EXPECT_EQ(t[i].GetDataType(), zkLONG);
  EXPECT_EQ(&s, &t[5]);
  EXPECT_EQ(t.GetDS(5, zkDOUBLE).GetDataType(), zkLONG) << "an existing stream keeps its type";
}

TEST(DataStreams, AnEmptiedPositionHandsItsBuffersToTheStreamWrittenThereNext) {
  zkDataStreams t;
  zkDataStream& s = t.GetDS(1, zkDOUBLE);
  s.SetName("alt");
  s[0].Resize("a", 4, 3, 1, -1);
  s[1].Resize(nullptr, 2, 2, 1, -1);
  void* first = s[0].GetRawPointer();
  void* second = s[1].GetRawPointer();

  t.Empty(1);
  t.Empty(9);  // outside the table: nothing
  EXPECT_FALSE(t.Exists(1));
  EXPECT_EQ(t.Count(), 2u);
  zkDataStream& next = t.GetDS(1, zkDOUBLE);
  EXPECT_EQ(next.Count(), 0u);
  EXPECT_STREQ(next.GetName(), "");
  EXPECT_EQ(next[0].GetRawPointer(), nullptr);
  EXPECT_STREQ(next[0].GetName(), "");
  next[0].Resize(nullptr, 3, 4, 1, -1);
  next[1].Resize(nullptr, 4, 1, 1, -1);
  EXPECT_EQ(next[0].GetRawPointer(), first);
  EXPECT_EQ(next[1].GetRawPointer(), second);
  EXPECT_EQ(next.GetRawPointer()[0], first);

  // A stream of another type at the position: its matrices take the kept buffers where the byte
  // sizes agree.
  t.Empty(1);
  zkDataStream& bytes = t.GetDS(1, zkBYTE);
  EXPECT_EQ(bytes.GetDataType(), zkBYTE);
  bytes[0].Resize(nullptr, 96, 1, 1, -1);
  EXPECT_EQ(bytes[0].GetDataType(), zkBYTE);
  EXPECT_EQ(bytes[0].GetRawPointer(), first);

  t.Empty(1);
  t.Delete(1);
  EXPECT_EQ(t.GetDS(1, zkLONG).GetDataType(), zkLONG) << "a deleted position keeps nothing";
}

TEST(DataStreams, DeleteLeavesAnEmptyPosition) {
  zkDataStreams t;
  t.Resize(3);
  t[1].Resize(1, 2, 2, -1);
  t.Delete(7);
  EXPECT_EQ(t.Count(), 3u);
  t.Delete(1);
  EXPECT_EQ(t.Count(), 3u);
  EXPECT_FALSE(t.Exists(1));
  EXPECT_EQ(t[1].GetDataType(), zkNoDataType);
  EXPECT_EQ(t[1].Count(), 0u);
  EXPECT_EQ(t.GetDS(1, zkBYTE).GetDataType(), zkNoDataType) << "operator[] filled the position";
  t.Delete(2);
  EXPECT_EQ(t.GetDS(2, zkBYTE).GetDataType(), zkBYTE);
  t.Delete();
  EXPECT_EQ(t.Count(), 0u);
}

}  // namespace
