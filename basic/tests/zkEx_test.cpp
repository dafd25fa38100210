#include "zkEx.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(zkEx, KindsPutTheirPrefixBeforeTheFormattedText) {
  struct Case {
    zkEx* ex;
    const char* expected;
  } cases[] = {
      {new zkEx("Wert %d", 7), "Wert 7"},
      {new zkProcEx("Der am %d. Input-Pin anliegende Datentyp", 1),
       "Prozessor-Fehler: Der am 1. Input-Pin anliegende Datentyp"},
      {new zkKnlEx("Allokation fehlgeschlagen!"), "Prozessor-Fehler: Allokation fehlgeschlagen!"},
      {new zkDbgEx("%s", "x"), "Debug-Fehler: x"},
  };
  for (auto& c : cases) {
    EXPECT_STREQ(c.ex->GetInfoTxt(), c.expected);
    delete c.ex;
  }
}

TEST(zkEx, NullOrEmptyFormatLeavesNoTextButTheBarePrefix) {
  zkEx base(static_cast<const char*>(nullptr));
  EXPECT_STREQ(base.GetInfoTxt(), "");
  zkEx emptyBase("%s", "");
  EXPECT_STREQ(emptyBase.GetInfoTxt(), "");
  zkProcEx proc(static_cast<const char*>(nullptr));
  EXPECT_STREQ(proc.GetInfoTxt(), "Prozessor-Fehler: ");
  zkDbgEx dbg("%s", "");
  EXPECT_STREQ(dbg.GetInfoTxt(), "Debug-Fehler: ");
}

TEST(zkEx, DefaultConstructorsHaveNoTextAndNoPrefix) {
  zkEx base;
  zkProcEx proc;
  zkKnlEx knl;
  zkDbgEx dbg;
  for (const zkEx* e : {static_cast<zkEx*>(&base), static_cast<zkEx*>(&proc),
                        static_cast<zkEx*>(&knl), static_cast<zkEx*>(&dbg)})
    EXPECT_STREQ(e->GetInfoTxt(), "");
}

TEST(zkEx, SetInfoTxtReplacesAndPrefixesOnceAndKeepsPercentSigns) {
  zkKnlEx e("erst");
  e.SetInfoTxt("%s", "100% fertig");
  EXPECT_STREQ(e.GetInfoTxt(), "Prozessor-Fehler: 100% fertig");
  e.DeleteInfoTxt();
  EXPECT_STREQ(e.GetInfoTxt(), "");
}

TEST(zkEx, TextFillingTheScratchBufferExactlyFitsAndLongerIsCut) {
  // Format "%s" (length 2): the scratch buffer holds 2*2+1024 bytes, so 1027 characters fit.
  std::string exact(2 * 2 + 1023, 'a');
  zkEx fits("%s", exact.c_str());
  EXPECT_EQ(std::string(fits.GetInfoTxt()), exact);
  std::string longer(5000, 'b');
  zkEx cut("%s", longer.c_str());
  EXPECT_EQ(std::string(cut.GetInfoTxt()), std::string(1027, 'b'));
  // The prefixed kinds format a second time into 2*20+1024 bytes: at most 1045 characters follow.
  // A long format widens the first buffer, so the second one is what cuts.
  std::string format = "%s" + std::string(600, 'x');
  zkProcEx proc(format.c_str(), longer.c_str());
  EXPECT_EQ(std::string(proc.GetInfoTxt()), "Prozessor-Fehler: " + std::string(1045, 'b'));
}

TEST(zkEx, CaughtThroughBasePointerAndDeletedThere) {
  try {
    throw new zkDbgEx("kaputt %d", 3);
  } catch (zkEx* e) {
    ASSERT_NE(e, nullptr);
    EXPECT_STREQ(e->GetInfoTxt(), "Debug-Fehler: kaputt 3");
    delete e;
  }
}

}  // namespace
