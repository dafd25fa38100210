#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "test_support.h"
#include "zkDispatch.h"
#include "zkInterface.h"
#include "zkVariant.h"

namespace {

using korvund::testing::in;
using korvund::testing::matrix;
using korvund::testing::writeStreams;
using korvund_test::thrownText;

class Interface : public korvund_test::ProcessorTest {};

zkMInfo infoOf(LONG x, LONG y, LONG planes) {
  zkMInfo info;
  info.x = x;
  info.y = y;
  info.planes = planes;
  return info;
}

TEST_F(Interface, PinChecksNameThePinAndRefuseUnconnectedPins) {
  handOver({{0, zkBYTE}, {-1, zkBYTE}}, {{1, zkDOUBLE}, {-1, zkBYTE}});
  zkInterface::zkSetPin(2);
  EXPECT_EQ(thrownText([] { zkPin::zkGetIPinType(); }), "Prozessor-Fehler: Der Input-Pin \"3\" exisistiert nicht!");
  EXPECT_EQ(thrownText([] { zkPin::zkGetOPinType(); }), "Prozessor-Fehler: Der Output-Pin \"3\" exisistiert nicht!");
  zkInterface::zkSetPin(-1);
  EXPECT_EQ(thrownText([] { zkInterface::zkGetMCount(); }), "Prozessor-Fehler: Der Input-Pin \"0\" exisistiert nicht!");

  zkInterface::zkSetPin(1);
  EXPECT_FALSE(zkPin::zkGetIPinOccupied());
  EXPECT_FALSE(zkPin::zkGetOPinOccupied());
  EXPECT_EQ(thrownText([] { zkInterface::zkGetMCount(); }), "Prozessor-Fehler: Der Input-Pin \"2\" ist nicht verbunden!");
  zkMInfo info = infoOf(2, 2, 1);
  EXPECT_EQ(thrownText([&] { zkInterface::zkGetOMatrix(&info); }),
            "Prozessor-Fehler: Der Output-Pin \"2\" ist nicht verbunden!");
  EXPECT_EQ(vbGetDSUBound(), 0) << "no stream -1 was made";

  zkInterface::zkSetPin(0);
  EXPECT_TRUE(zkPin::zkGetIPinOccupied());
  EXPECT_EQ(zkPin::zkGetOPinType(), zkDOUBLE);
  zkInterface::zkSetMatrix(-2);
  EXPECT_EQ(thrownText([] { zkInterface::zkGetVecLength(); }), "Prozessor-Fehler: Die Matrixnummer -2 ist ungültig!");
}

TEST_F(Interface, PinTableShorterThanItsCountsIsRefused) {
  handOver({{0, zkBYTE}}, {});
  SAFEARRAY* table = nullptr;
  zkInterface::GetWork(&table);
  static_cast<int32_t*>(table->pvData)[0] = 3;  // claims three inputs, holds one
  zkInterface::zkSetPin(2);
  EXPECT_EQ(thrownText([] { zkPin::zkGetIPinType(); }), "Prozessor-Fehler: Bitte überprüfen Sie Ihre Daten!");
}

TEST_F(Interface, OutputSizingFromTheRecord) {
  handOver({}, {{0, zkDOUBLE}, {1, zkSHORT}});
  zkInterface::zkSetPin(0);
  zkMInfo flat = infoOf(5, 0, 1);
  EXPECT_EQ(thrownText([&] { zkInterface::zkGetOMatrix(&flat); }),
            "Prozessor-Fehler: Die Größenangabe im Infostruct darf nicht kleiner als 1 sein.");
  EXPECT_EQ(flat.size, 0);

  zkMInfo info = infoOf(4, 2, 3);
  info.zkSetName("Bild");
  void** rows = zkInterface::zkGetOMatrix(&info);
  EXPECT_EQ(info.size, 24);
  ASSERT_NE(rows, nullptr);
  EXPECT_EQ(static_cast<double*>(rows[1]) - static_cast<double*>(rows[0]), 12);
  EXPECT_EQ(rows[0], zkInterface::zkGetOVectorP());
  EXPECT_EQ(rows, zkInterface::zkGetOMatrixP()) << "the row table is built once per sizing";

  // Read back as an input: 24 doubles of dimensions 4, 2, 3.
  handOver({{0, zkDOUBLE}}, {});
  zkMInfo back;
  zkInfo::zkGetMInfo(&back);
  EXPECT_EQ(back.x, 4);
  EXPECT_EQ(back.y, 2);
  EXPECT_EQ(back.planes, 3);
  EXPECT_EQ(back.size, 24);
  EXPECT_STREQ(back.name, "Bild");
  EXPECT_EQ(vbGetVecLength(), 24);

  handOver({}, {{0, zkDOUBLE}, {1, zkSHORT}});
  zkInterface::zkSetPin(1);
  EXPECT_EQ(thrownText([] { zkInterface::zkGetOMatrixP(); }), "Prozessor-Fehler: Es sind keine Daten vorhanden!");
  zkVariant v;
  zkMInfo small = infoOf(2, 1, 1);
  zkInterface::zkGetOVector(&v, &small);
  EXPECT_EQ(v.GetType(), zkSHORT);
  v[1] = 7;
  EXPECT_EQ(static_cast<SHORT*>(zkInterface::zkGetOVectorP())[1], 7);
}

TEST_F(Interface, StreamSizingKeepsTheFirstMatrices) {
  handOver({}, {{0, zkLONG}});
  zkInterface::zkSetPin(0);
  zkMInfo info = infoOf(3, 1, 1);
  void** buffers = zkInterface::zkGetODS(&info, 3);
  static_cast<LONG*>(buffers[1])[2] = 42;
  handOver({{0, zkLONG}}, {});
  EXPECT_EQ(zkInterface::zkGetMCount(), 3);

  handOver({}, {{0, zkLONG}});
  zkMInfo other = infoOf(9, 9, 1);
  buffers = zkInterface::zkGetODS(&other, 2);
  EXPECT_EQ(static_cast<LONG*>(buffers[1])[2], 42) << "kept matrices keep their contents";
  handOver({{0, zkLONG}}, {});
  EXPECT_EQ(zkInterface::zkGetMCount(), 2);
  zkInterface::zkSetMatrix(1);
  EXPECT_EQ(zkInterface::zkGetVecLength(), 3);
}

// Dimensions as a damaged file gives them: negative ones whose 32-bit product is 1, and a
// product beyond 32 bits that wraps to 0 or to a small size. Each is refused before the stream
// grows, and a sizing that fails leaves the stream's matrices as they were.
TEST_F(Interface, StreamSizingRefusesWhatTheDimensionsCannotHold) {
  handOver({}, {{0, zkBYTE}});
  zkInterface::zkSetPin(0);
  zkMInfo one = infoOf(2, 1, 1);
  zkInterface::zkGetODS(&one, 1);

  struct {
    LONG x, y, planes, n;
    const char* error;
  } cases[] = {
      {-1, -1, 1, 0x7fffffff, "Prozessor-Fehler: Die Größenangabe im Infostruct darf nicht kleiner als 1 sein."},
      {-3, 2, -5, 4, "Prozessor-Fehler: Die Größenangabe im Infostruct darf nicht kleiner als 1 sein."},
      {65536, 65536, 1, 2, "Prozessor-Fehler: Allokation fehlgeschlagen!"},
      {65536, 65537, 1, 2, "Prozessor-Fehler: Allokation fehlgeschlagen!"},  // wraps to 65536
      {40000, 40000, 2, 1, "Prozessor-Fehler: Allokation fehlgeschlagen!"},  // 3.2e9 bytes
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << ", " << c.y << ", " << c.planes);
    zkMInfo info = infoOf(c.x, c.y, c.planes);
    EXPECT_EQ(thrownText([&] { zkInterface::zkGetODS(&info, c.n); }), c.error);
    EXPECT_EQ(thrownText([&] { zkInterface::zkGetOVector(&info); }), c.error);
  }
  handOver({{0, zkBYTE}}, {});
  EXPECT_EQ(zkInterface::zkGetMCount(), 1);
  EXPECT_EQ(zkInterface::zkGetVecLength(), 2);

  // 4e8 doubles pass the element count but not the buffer size: the matrices made to reach
  // position 3 go again with the failed one.
  handOver({}, {{1, zkDOUBLE}});
  zkInterface::zkSetMatrix(3);
  zkMInfo large = infoOf(20000, 20000, 1);
  EXPECT_EQ(thrownText([&] { zkInterface::zkGetOVector(&large); }), "Prozessor-Fehler: Allokation fehlgeschlagen!");
  handOver({{1, zkDOUBLE}}, {});
  EXPECT_EQ(zkInterface::zkGetMCount(), 0);
}

TEST_F(Interface, MetaInfoTravelsWithTheStream) {
  handOver({}, {{4, zkFLOAT}});
  zkInterface::zkSetPin(0);
  zkMInfo meta;
  meta.zkSetName("Strom");
  meta.zkSetsPath("/pfad");
  zkInfo::zkSetMetaInfo(&meta);
  EXPECT_EQ(vbGetDSUBound(), 5);
  handOver({{4, zkFLOAT}}, {});
  EXPECT_EQ(zkInterface::zkGetMCount(), 0) << "the stream is made without matrices";
  zkMInfo read;
  zkInfo::zkGetMetaInfo(&read);
  EXPECT_STREQ(read.name, "Strom");
  ASSERT_EQ(read.userdef.Count(), 1u);
  EXPECT_STREQ(static_cast<const char*>(read.userdef[0][0].data), "/pfad");
}

// A stream that a reader touched first has no element type; the writer's matrices still get the
// pin's type and a buffer of its size.
TEST_F(Interface, OutputIntoAStreamMadeByAReaderHasThePinsType) {
  handOver({{0, zkDOUBLE}}, {});
  zkInterface::zkSetPin(0);
  EXPECT_EQ(zkInterface::zkGetMCount(), 0);
  handOver({}, {{0, zkDOUBLE}});
  zkMInfo info = infoOf(2, 1, 1);
  auto view = zkInterface::zkGetOView<double>(&info);
  view(1, 0) = 2.5;
  void** buffers = zkInterface::zkGetODS(&info, 2);
  // A sized matrix holds whatever its memory held before: a producer writes every element.
  static_cast<double*>(buffers[1])[0] = -0.5;
  static_cast<double*>(buffers[1])[1] = 1.5;
  handOver({{0, zkDOUBLE}}, {});
  zkInterface::zkSetMatrix(1);
  double lo = 0, hi = 0;
  EXPECT_TRUE(zkInterface::zkGetMinMax(&lo, &hi));
  EXPECT_EQ(lo, -0.5);
  EXPECT_EQ(hi, 1.5);
}

TEST_F(Interface, ViewsFollowTheRowsAndCheckTheType) {
  writeStreams({in(matrix(zkBYTE, 3, 2, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, 2))});
  handOver({{0, zkBYTE}}, {{1, zkBYTE}});
  zkInterface::zkSetPin(0);
  zkInterface::zkSetMatrix(0);
  const zkMatrixView<const BYTE> src = zkInterface::zkGetIView<BYTE>();
  EXPECT_EQ(src.width, 3);
  EXPECT_EQ(src.height, 2);
  EXPECT_EQ(src.planes, 2);
  EXPECT_TRUE(src.continuous());
  EXPECT_EQ(src(2, 1, 1), 12);
  EXPECT_EQ(src.row(1)[0], 7);
  EXPECT_EQ(src.row(1), static_cast<BYTE*>(zkInterface::zkGetIMatrix()[1]));

  EXPECT_EQ(thrownText([] { zkInterface::zkGetIView<LONG>(); }),
            "Prozessor-Fehler: Der am 1. Input-Pin anliegende Datentyp wird vom Prozessor nicht unterstützt.");
  EXPECT_EQ(thrownText([] { zkInterface::zkGetOViewP<float>(); }),
            "Prozessor-Fehler: Der am 1. Output-Pin anliegende Datentyp wird vom Prozessor nicht unterstützt.");

  // Data of another type than the pin table says is never handed out as the pin's type.
  handOver({{0, zkDOUBLE}}, {});
  EXPECT_EQ(thrownText([] { zkInterface::zkGetIVector(); }),
            "Prozessor-Fehler: Die Daten am 1. Input-Pin haben nicht den Datentyp des Pins.");
  EXPECT_EQ(zkInterface::zkGetVecLength(), 12) << "counting needs no type";
}

TEST_F(Interface, VariantInputNeedsData) {
  writeStreams({in(matrix(zkSHORT, 2, 1, {-4, 9}))});
  handOver({{0, zkSHORT}}, {});
  zkInterface::zkSetPin(0);
  zkVariant v;
  zkInterface::zkGetIVector(&v);
  EXPECT_EQ(v.GetType(), zkSHORT);
  EXPECT_EQ(static_cast<int>(v[1]), 9);
  zkInterface::zkSetMatrix(1);
  EXPECT_EQ(thrownText([&] { zkInterface::zkGetIVector(&v); }), "Prozessor-Fehler: Es sind keine Daten vorhanden!");
}

TEST(Dispatch, TypeSetsGiveTheMaskAndRefuseOtherTypes) {
  using Set = zkTypeSet<BYTE, LONG, float, double>;
  static_assert(Set::mask == 0x1d);
  static_assert(zkNumericTypes::mask == 0x1f);
  EXPECT_EQ(zkDispatch<Set>(zkPinSide::Input, 0, zkFLOAT, [](auto tag) { return sizeof(typename decltype(tag)::type); }),
            sizeof(float));
  EXPECT_EQ(thrownText([] { zkDispatch<Set>(zkPinSide::Output, 2, zkSHORT, [](auto) {}); }),
            "Prozessor-Fehler: Der am 3. Output-Pin anliegende Datentyp wird vom Prozessor nicht unterstützt.");
}

}  // namespace
