#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_support.h"
#include "zkInterface.h"

namespace {

using korvund::testing::in;
using korvund::testing::matrix;
using korvund::testing::writeStreams;
using korvund_test::takeError;
using korvund_test::text;

class Results : public korvund_test::ProcessorTest {};

std::vector<double> doubles(SAFEARRAY* a) {
  const auto* d = static_cast<const double*>(a->pvData);
  return {d, d + SafeArrayElementCount(a)};
}

TEST_F(Results, PinCountsAndPinChecks) {
  handOver({{0, zkBYTE}, {1, zkBYTE}}, {{2, zkBYTE}});
  EXPECT_EQ(vbGetIPinCount(), 2);
  EXPECT_EQ(vbGetPinInCount(), 2);
  EXPECT_EQ(vbGetOPinCount(), 1);
  EXPECT_EQ(vbSetPin(3), 1);
  EXPECT_EQ(vbGetMCount(), -1);
  EXPECT_EQ(takeError(), "Prozessor-Fehler: Der Input-Pin \"4\" exisistiert nicht!");
  double lo = 5, hi = 6;
  EXPECT_EQ(vbGetMinMax(&lo, &hi), 0);
  EXPECT_EQ(takeError(), "Prozessor-Fehler: Der Input-Pin \"4\" exisistiert nicht!");
  EXPECT_EQ(vbGetIPinOccupied(), 0);
  takeError();
  vbSetPin(0);
  EXPECT_EQ(vbGetIPinOccupied(), 1);
}

TEST_F(Results, NameAndInformationOfTheCurrentMatrix) {
  auto named = matrix(zkBYTE, 4, 2, std::vector<double>(24, 1.0), 3);
  named.name = "Objekt 1";
  named.path = "/daten/a.bmp";
  writeStreams({in(zkBYTE, {named, matrix(zkBYTE, 1, 1, {0})})});
  handOver({{0, zkBYTE}}, {});

  zkMInfoVB info{};
  info.path = SysAllocString("vorher");
  BSTR name = nullptr;
  EXPECT_EQ(vbGetMName(&name), -1);
  EXPECT_EQ(text(name), "Objekt 1");
  EXPECT_EQ(vbMNameCount(), 8);
  EXPECT_EQ(vbGetMInfo(&info), 1);
  EXPECT_EQ(info.size, 24);
  EXPECT_EQ(info.planes, 3);
  EXPECT_EQ(info.y, 2);
  EXPECT_EQ(info.x, 4);
  EXPECT_EQ(text(info.name), "Objekt 1");
  EXPECT_EQ(text(info.path), "/daten/a.bmp");

  vbSetMatrix(1);
  EXPECT_EQ(vbGetMName(&name), 0);
  EXPECT_EQ(text(name), "");
  SysReAllocString(&info.path, "bleibt");
  EXPECT_EQ(vbGetMInfo(&info), 1);
  EXPECT_EQ(text(info.path), "bleibt") << "a matrix without path leaves the field";
  EXPECT_EQ(info.size, 1);
  SysFreeString(name);
  SysFreeString(info.name);
  SysFreeString(info.path);
}

TEST_F(Results, ElementsComeBackTyped) {
  writeStreams({in(matrix(zkBYTE, 2, 1, {200, 7})), in(matrix(zkSHORT, 3, 1, {-1, 2, -300}))});
  handOver({{0, zkBYTE}, {1, zkSHORT}}, {});
  SAFEARRAY* values = nullptr;
  EXPECT_EQ(vbGetIVector_d(&values), 1);
  EXPECT_EQ(doubles(values), (std::vector<double>{200.0, 7.0}));
  vbSetPin(1);
  EXPECT_EQ(vbGetIVector_d(&values), 1) << "an existing double array is re-dimensioned";
  EXPECT_EQ(doubles(values), (std::vector<double>{-1, 2, -300}));
  SafeArrayDestroy(values);

  SAFEARRAY* variants = nullptr;
  EXPECT_EQ(vbGetIVector_v(&variants), 1);
  ASSERT_EQ(SafeArrayElementCount(variants), 3u);
  EXPECT_EQ(static_cast<VARIANT*>(variants->pvData)[2].vt, VT_I2);
  EXPECT_EQ(static_cast<VARIANT*>(variants->pvData)[2].iVal, -300);
  SafeArrayDestroy(variants);

  VARIANT e = vbGetElement(2);
  EXPECT_EQ(e.vt, VT_I2);
  EXPECT_EQ(e.iVal, -300);
  e = vbGetElement(3);
  EXPECT_EQ(e.vt, VT_I4);
  EXPECT_EQ(e.lVal, -1);
  EXPECT_EQ(takeError(), "Prozessor-Fehler: Das Element \"3\" existiert nicht!");

  // A float array would be written past its end by doubles.
  SAFEARRAY* floats = SafeArrayCreateVector(VT_R4, 0, 1);
  EXPECT_EQ(vbGetIVector_d(&floats), 0);
  EXPECT_EQ(takeError(), "Prozessor-Fehler: Bitte überprüfen Sie Ihre Daten!");
  SafeArrayDestroy(floats);
}

TEST_F(Results, NonNumericPinsAndEmptyMatricesDeliverNothing) {
  writeStreams({in(matrix(zkLONG, 2, 1, {5, -8}))});
  handOver({{0, zkLONG}, {0, zkSTRING}}, {});
  double lo = 1, hi = 2;
  EXPECT_EQ(vbGetMinMax(&lo, &hi), -1);
  EXPECT_EQ(lo, -8);
  EXPECT_EQ(hi, 5);
  EXPECT_EQ(vbGetMinMaxAbs(&lo, &hi), -1);
  vbSetMatrix(1);
  lo = 1;
  EXPECT_EQ(vbGetMinMax(&lo, &hi), 0) << "no elements, no values";
  EXPECT_EQ(lo, 1);

  vbSetPin(1);
  vbSetMatrix(0);
  SAFEARRAY* values = nullptr;
  EXPECT_EQ(vbGetIVector_d(&values), 0);
  EXPECT_EQ(values, nullptr);
  EXPECT_EQ(takeError(), "") << "a non-numeric pin gives 0 without text";
  EXPECT_EQ(vbGetElement(0).lVal, -1);
  EXPECT_EQ(takeError(), "Prozessor-Fehler: Der angegebene Datentyp ist kein Standard \"zk-Typ\"!");
}

}  // namespace
