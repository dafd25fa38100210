#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "test_support.h"
#include "zkInterface.h"

namespace {

using korvund::testing::par;
using korvund::testing::ParameterSet;
using korvund_test::takeError;
using korvund_test::thrownText;

constexpr char kRead[] = "Prozessor-Fehler: Parameter konnten nicht gelesen werden.";
constexpr char kWrongType[] = "Prozessor-Fehler: Parameter konnten nicht gelesen werden (Falscher Datentyp).";
constexpr char kStore[] = "Prozessor-Fehler: Parameter konnten nicht ordnungsgemäß gesetzt werden.";

class Parameters : public korvund_test::ProcessorTest {
 protected:
  // Hands the set over as a program does before a dialog.
  void put(ParameterSet& set) { vbPutPar(set.arrays()); }
};

TEST_F(Parameters, TypedReadsCheckTheTypeCodeAndIndex) {
  ParameterSet set({par(255.0), par(0.0), par(128.0)});
  put(set);
  EXPECT_EQ(Parameter::zkGetPCount(), 3);
  double d = 0;
  Parameter::zkGetParameter(2, &d);
  EXPECT_EQ(d, 128.0);
  LONG l = 0;
  EXPECT_EQ(thrownText([&] { Parameter::zkGetParameter(2, &l); }), kWrongType);
  EXPECT_EQ(thrownText([&] { Parameter::zkGetParameter(3, &d); }), kRead);
  EXPECT_EQ(thrownText([&] { Parameter::zkGetParameter(-1); }), kRead);
  EXPECT_EQ(Parameter::zkGetParameter(1).vt, VT_R8);
}

TEST_F(Parameters, RangedReadFallsBackToTheDefault) {
  ParameterSet set({par(LONG{300}), par(LONG{255}), par(SHORT{-2}), par(BYTE{7})});
  put(set);
  LONG v = 0;
  Parameter::zkGetParameter(0, &v, 128, 0, 255);
  EXPECT_EQ(v, 128);
  Parameter::zkGetParameter(1, &v, 128, 0, 255);
  EXPECT_EQ(v, 255) << "a bound itself stays";
  long wide = 0;
  Parameter::zkGetParameter(1, &wide);
  EXPECT_EQ(wide, 255);
  SHORT s = 0;
  Parameter::zkGetParameter(2, &s, SHORT{1}, SHORT{-5}, SHORT{5});
  EXPECT_EQ(s, -2);
  BYTE b = 0;
  Parameter::zkGetParameter(3, &b);
  EXPECT_EQ(b, 7);

  // A floating value that is no number lies in no range: the default stands in for it too.
  ParameterSet floating({par(std::nan("")), par(HUGE_VAL), par(0.5)});
  put(floating);
  double d = 0;
  for (LONG i : {0, 1}) {
    Parameter::zkGetParameter(i, &d, 2.0, 0.0, 1.0);
    EXPECT_EQ(d, 2.0) << i;
  }
  Parameter::zkGetParameter(2, &d, 2.0, 0.0, 1.0);
  EXPECT_EQ(d, 0.5);
}

TEST_F(Parameters, TextParametersAreReadAndStoredOnlyAsTexts) {
  ParameterSet set({par("/daten/bild.bmp"), par(4.0)});
  put(set);
  char* text = nullptr;
  Parameter::zkGetParameter(0, &text);
  EXPECT_STREQ(text, "/daten/bild.bmp");
  // The value word of a text parameter is no number: the VARIANT read refuses it.
  EXPECT_EQ(thrownText([] { Parameter::zkGetParameter(0); }), kWrongType);
  EXPECT_EQ(thrownText([&] { Parameter::zkGetParameter(1, &text); }), kWrongType);

  Parameter::zkSetParameter(0, "neu.bmp");
  zkString copy;
  Parameter::zkGetParameter(0, &copy);
  EXPECT_STREQ(copy, "neu.bmp");
  EXPECT_EQ(set.read()[0].text, "neu.bmp") << "the program's array holds the new text";

  VARIANT v;
  VariantInit(&v);
  v.vt = VT_BSTR;
  v.bstrVal = SysAllocString("aus VARIANT");
  Parameter::zkSetParameter(0, v);
  VariantClear(&v);
  Parameter::zkGetParameter(0, &text);
  EXPECT_STREQ(text, "aus VARIANT");

  // A number for a text parameter would have been read as a pointer.
  v.vt = VT_I4;
  v.lVal = 0x1234;
  EXPECT_EQ(thrownText([&] { Parameter::zkSetParameter(0, v); }), kStore);
  EXPECT_EQ(thrownText([] { Parameter::zkSetParameter(1, "text"); }), kStore);
  Parameter::zkGetParameter(0, &text);
  EXPECT_STREQ(text, "aus VARIANT");
}

TEST_F(Parameters, TypedStoreOfAnotherTypeLeavesTheValue) {
  ParameterSet set({par(4.5)});
  put(set);
  EXPECT_EQ(thrownText([] { Parameter::zkSetParameter(0, LONG{3}); }), kStore);
  EXPECT_EQ(set.read()[0], par(4.5));
  Parameter::zkSetParameter(0, 6.25);
  EXPECT_EQ(set.read()[0], par(6.25));
}

VARIANT variant(VARTYPE vt, uint64_t word) {
  VARIANT v;
  VariantInit(&v);
  v.vt = vt;
  v.ullVal = word;
  return v;
}

VARIANT variantOf(double x, VARTYPE vt = VT_R8) {
  VARIANT v = variant(vt, 0);
  v.dblVal = x;
  return v;
}

// A currency: the amount scaled by 10000 in the value word.
VARIANT currency(int64_t scaled) { return variant(VT_CY, static_cast<uint64_t>(scaled)); }

// A VARIANT of another type than the parameter's is converted on store, so that the typed reads
// see its number; one that holds no number of the parameter's range is refused and leaves the
// value as it was. A float or double parameter holds every value of its type: NaN and the
// infinities are stored as a typed store and a workspace's arrays bring them.
TEST_F(Parameters, AVariantIsStoredConvertedToTheParametersType) {
  ParameterSet set({par(4.5), par(LONG{7}), par(BYTE{3}), par(SHORT{5}), par(2.5f)});
  put(set);
  Parameter::zkSetParameter(0, variant(VT_I4, 9));
  double d = 0;
  Parameter::zkGetParameter(0, &d);
  EXPECT_EQ(d, 9.0);
  EXPECT_EQ(Parameter::zkGetParameter(0).vt, VT_R8);

  VARIANT minusOne = variant(VT_I2, 0);
  minusOne.iVal = -1;
  Parameter::zkSetParameter(1, minusOne);
  long l = 0;
  Parameter::zkGetParameter(1, &l);
  EXPECT_EQ(l, -1);
  EXPECT_EQ(Parameter::zkGetParameter(1).vt, VT_I4);

  const double nan = std::nan("");
  struct Case {
    const char* what;
    LONG index;
    VARIANT value;
    double read;  // as the typed read of the parameter gives it
  } converted[] = {
      {"a double into a long rounds, halves to even", 1, variantOf(2.5), 2},
      {"a negative double into a long", 1, variantOf(-3.5), -4},
      {"a boolean true into a long", 1, variant(VT_BOOL, 0xffff), -1},
      {"empty into a long", 1, variant(VT_EMPTY, 0), 0},
      {"a byte into a short", 3, variant(VT_UI1, 200), 200},
      {"a double into a byte", 2, variantOf(254.6), 255},
      {"a long into a float", 4, variant(VT_I4, 16777217), 16777216},
      {"the largest long into a long", 1, variant(VT_I4, 0x7fffffff), 2147483647},
      {"NaN into a double", 0, variantOf(nan), nan},
      {"infinity into a double", 0, variantOf(HUGE_VAL), HUGE_VAL},
      {"NaN into a float", 4, variantOf(nan), nan},
      {"minus infinity into a float", 4, variantOf(-HUGE_VAL), -HUGE_VAL},
      {"a currency into a double", 0, currency(-12345), -1.2345},
      {"a currency into a long, halves to even", 1, currency(25000), 2},
      {"a currency into a short", 3, currency(-35000), -4},
      {"a currency into a byte", 2, currency(2549999), 255},
      {"a date into a double", 0, variantOf(45000.75, VT_DATE), 45000.75},
      {"a date into a long", 1, variantOf(45000.75, VT_DATE), 45001},
      {"a date into a float", 4, variantOf(0.5, VT_DATE), 0.5},
  };
  for (const Case& c : converted) {
    SCOPED_TRACE(c.what);
    Parameter::zkSetParameter(c.index, c.value);
    double got = 0;
    switch (c.index) {
      case 0: Parameter::zkGetParameter(0, &got); break;
      case 1: { long v = 0; Parameter::zkGetParameter(1, &v); got = static_cast<double>(v); break; }
      case 2: { BYTE v = 0; Parameter::zkGetParameter(2, &v); got = v; break; }
      case 3: { SHORT v = 0; Parameter::zkGetParameter(3, &v); got = v; break; }
      case 4: { float v = 0; Parameter::zkGetParameter(4, &v); got = v; break; }
      default: break;
    }
    if (std::isnan(c.read))
      EXPECT_TRUE(std::isnan(got)) << got;
    else
      EXPECT_EQ(got, c.read);
  }

  // A currency or a date by reference converts as its value does.
  int64_t amount = 75000;
  VARIANT amountReference = variant(VT_CY | VT_BYREF, 0);
  amountReference.byref = &amount;
  Parameter::zkSetParameter(0, amountReference);
  d = 0;
  Parameter::zkGetParameter(0, &d);
  EXPECT_EQ(d, 7.5);

  // A reference to a number converts as the number does.
  int32_t referenced = -12;
  VARIANT reference = variant(VT_I4 | VT_BYREF, 0);
  reference.plVal = &referenced;
  Parameter::zkSetParameter(0, reference);
  Parameter::zkGetParameter(0, &d);
  EXPECT_EQ(d, -12.0);

  struct Refused {
    const char* what;
    LONG index;
    VARIANT value;
  } refused[] = {
      {"NaN into a long", 1, variantOf(std::nan(""))},
      {"infinity into a long", 1, variantOf(HUGE_VAL)},
      {"beyond a long's range", 1, variantOf(2147483647.5)},
      {"a 64-bit integer beyond a long", 1, variant(VT_I8, 0x100000000ull)},
      {"256 into a byte", 2, variant(VT_I4, 256)},
      {"-1 into a byte", 2, variant(VT_I4, 0xffffffffull)},
      {"70000 into a short", 3, variant(VT_I4, 70000)},
      {"a double beyond the single's range", 4, variantOf(1e39)},
      {"a currency beyond a long", 1, currency(int64_t{2147483648} * 10000)},
      {"a currency beyond a byte", 2, currency(2555000)},
      {"a date that is no number into a long", 1, variantOf(nan, VT_DATE)},
      {"an infinite date into a short", 3, variantOf(HUGE_VAL, VT_DATE)},
      {"null into a double", 0, variant(VT_NULL, 0)},
      {"a null reference", 0, variant(VT_R8 | VT_BYREF, 0)},
  };
  const std::vector<korvund::testing::Param> before = set.read();
  for (const Refused& c : refused) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(thrownText([&] { Parameter::zkSetParameter(c.index, c.value); }), kStore);
  }
  VARIANT text = variant(VT_BSTR, 0);
  text.bstrVal = SysAllocString("9");
  EXPECT_EQ(thrownText([&] { Parameter::zkSetParameter(0, text); }), kStore) << "a text is no number";
  VariantClear(&text);
  EXPECT_EQ(set.read(), before);
}

// vbSetParameter, the entry of dialogs and programs, stores converted too.
TEST_F(Parameters, TheHostEntryStoresConverted) {
  ParameterSet set({par(4.5)});
  put(set);
  const VARIANT nine = variant(VT_I4, 9);
  const LONG index = 0;
  EXPECT_EQ(vbSetParameter(&nine, &index), 1);
  EXPECT_EQ(set.read()[0], par(9.0));
  // A dialog hands back the NaN a workspace brought as it found it.
  const VARIANT nan = variantOf(std::nan(""));
  EXPECT_EQ(vbSetParameter(&nan, &index), 1);
  double d = 0;
  Parameter::zkGetParameter(0, &d);
  EXPECT_TRUE(std::isnan(d)) << d;
  const VARIANT date = variantOf(9.0, VT_DATE);
  EXPECT_EQ(vbSetParameter(&date, &index), 1);
  EXPECT_EQ(set.read()[0], par(9.0));
  const VARIANT null = variant(VT_NULL, 0);
  EXPECT_EQ(vbSetParameter(&null, &index), 0);
  EXPECT_EQ(takeError(), kStore);
  EXPECT_EQ(set.read()[0], par(9.0));
}

TEST_F(Parameters, CountMadeWithoutArraysCreatesThem) {
  vbPutPar(nullptr);
  EXPECT_FALSE(Parameter::zkExistPar());
  EXPECT_EQ(thrownText([] { Parameter::zkGetPCount(); }), "Prozessor-Fehler: Es sind keine Parameter vorhanden.");
  LONG last = 0;
  EXPECT_EQ(vbGetPCount(&last), 1);
  EXPECT_EQ(last, -1);

  Parameter::zkSetPCount(3);
  Parameter::zkSetPType(2, zkSTRING);
  Parameter::zkSetParameter(2, "x");
  EXPECT_EQ(thrownText([] { Parameter::zkSetPType(3, zkLONG); }), kStore);
  ParameterArrays made{};
  EXPECT_EQ(vbGetPar(&made), 1);
  ASSERT_NE(made.Types, nullptr);
  EXPECT_EQ(SafeArrayElementCount(made.Values), 3u);
  EXPECT_EQ(vbGetPCount(&last), 1);
  EXPECT_EQ(last, 2);

  Parameter::zkSetPCount(1);  // destroys the text array of parameter 2
  EXPECT_EQ(SafeArrayElementCount(made.Texts), 1u);
  vbPutData(nullptr, nullptr, nullptr);
  for (SAFEARRAY* a : {made.Types, made.Values, made.Texts}) SafeArrayDestroy(a);
}

TEST_F(Parameters, HostEntriesReportThroughTheErrorText) {
  ParameterSet set({par(LONG{5}), par("Text")});
  put(set);
  VARIANT v;
  VariantInit(&v);
  const LONG zero = 0, one = 1, five = 5;
  EXPECT_EQ(vbGetParameter(&v, &zero), 1);
  EXPECT_EQ(v.vt, VT_I4);
  EXPECT_EQ(v.lVal, 5);

  v.vt = VT_ARRAY | VT_R8;
  EXPECT_EQ(vbGetParameter(&v, &zero), 0);
  EXPECT_EQ(takeError(), "Fehler bei der Paramterabfrage: Die Verwendung von Arrays ist nicht zulässig.");
  VariantInit(&v);
  EXPECT_EQ(vbGetParameter(&v, &five), 0);
  EXPECT_EQ(takeError(), kRead);

  v.vt = VT_I4;
  v.lVal = 77;
  EXPECT_EQ(vbSetParameter(&v, &zero), 1);
  EXPECT_EQ(set.read()[0], par(LONG{77}));
  EXPECT_EQ(vbSetParameter(&v, &one), 0);
  EXPECT_EQ(takeError(), kStore);

  const struct {
    LONG index;
    const char* text;
  } strings[] = {{1, "Text"},
                 {0, "Prozessor-Fehler: Der 1. Parameter ist kein String."},
                 {2, "Prozessor-Fehler: Der 3. Parameter konnte nicht gelesen werden."}};
  for (const auto& c : strings) {
    BSTR b = vbGetParString(c.index);
    EXPECT_EQ(korvund_test::text(b), c.text) << c.index;
    SysFreeString(b);
  }
  EXPECT_EQ(takeError(), "") << "vbGetParString leaves the error text alone";
}

TEST(ParamList, CopiesAreDeep) {
  zkParam a;
  a = 2.5;
  EXPECT_EQ(a.type, zkDOUBLE);
  EXPECT_EQ(a.length, 8);
  zkParam b;
  b = "abc";
  EXPECT_EQ(b.type, zkSTRING);
  EXPECT_EQ(b.length, 3) << "texts are kept without NUL";
  b = a;  // a real assignment, not a refusal
  a = BYTE{9};
  EXPECT_EQ(b.type, zkDOUBLE);
  EXPECT_EQ(*static_cast<const double*>(b.data()), 2.5);

  zkParams list;
  list.Resize(2);
  list[1] = LONG{4};
  zkParams copy = list;
  list[1] = SHORT{1};
  EXPECT_EQ(copy[1].type, zkLONG);
  EXPECT_EQ(copy.Count(), 2);
  EXPECT_EQ(thrownText([&] { list[2]; }), "Prozessor-Fehler: Bitte überprüfen Sie Ihre Daten!");
}

}  // namespace
