#include "platform/cexception.h"

#include <gtest/gtest.h>

#include "platform/automation_error.h"

namespace {

TEST(CException, GetErrorMessageCutsToTheBufferAndTellsWhetherThereIsAMessage) {
  CException* e = new CFileException(CFileException::fileNotFound, "a.bmp");
  char buf[64];
  unsigned help = 99;
  ASSERT_TRUE(e->GetErrorMessage(buf, sizeof buf, &help));
  EXPECT_STREQ(buf, "Die Datei a.bmp wurde nicht gefunden.");
  EXPECT_EQ(help, 0u);
  char small[5];
  EXPECT_TRUE(e->GetErrorMessage(small, sizeof small));
  EXPECT_STREQ(small, "Die ");
  e->Delete();

  CException empty;
  buf[0] = 'x';
  EXPECT_FALSE(empty.GetErrorMessage(buf, sizeof buf));
  EXPECT_STREQ(buf, "");
}

TEST(AutomationError, CarriesNumberSourceAndDescription) {
  try {
    throw plat::AutomationError(plat::vbObjectError + 101, "zkAPI", "Ungültiger Wert");
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "Ungültiger Wert");
    const auto& a = dynamic_cast<const plat::AutomationError&>(e);
    EXPECT_EQ(static_cast<uint32_t>(a.number()), 0x80040065u);
    EXPECT_EQ(a.source(), "zkAPI");
  }
}

}  // namespace
