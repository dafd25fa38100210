// The one-pass profile reader reads what the profile writer writes: section, key and value as
// given come back (a value the writer quoted with its quotes, as files written before read), or
// the write is refused and the file keeps every byte it had.
#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <string>

#include "Ostrakit/zkAPI.h"
#include "norvalis/testing/user_values.h"
#include "platform/profile.h"
#include "test_support.h"

namespace {

using namespace ostrakit::testing;
using norvalis::testing::genUserText;

// A write of (section, key, value) into a file that holds `old`, read back by GetPPs2: gives
// what went wrong, or "". The writer takes C strings, so each text ends at its first NUL.
std::string roundTripFault(std::string section, std::string key, std::string value,
                           const std::string& old = "[Alt]\r\nk=v\r\n") {
  section = section.c_str(), key = key.c_str(), value = value.c_str();
  TempDir dir;
  const std::string file = dir / "p.ini";
  writeBytes(file, old);
  if (!plat::WritePrivateProfileString(section.c_str(), key.c_str(), value.c_str(), file.c_str()))
    return readBytes(file) == old ? "" : "refused, but the file changed";
  // An empty value reads as the default; the quotes the writer put round a value are kept.
  const std::string back = zkAPI().GetPPs2(section, key, "\x01", file);
  const bool blankEnds = !value.empty() && (value.front() == ' ' || value.front() == '\t' || value.back() == ' ' ||
                                            value.back() == '\t');
  const bool quoted = blankEnds || plat::profileValueText(value).size() != value.size();
  if (back != (value.empty() ? "\x01" : quoted ? "\"" + value + "\"" : value)) return "read back as \"" + back + "\"";
  return "";
}

RC_GTEST_PROP(Pps2Properties, WhatTheProfileWriterWritesReadsBackOrTheWriteIsRefused, ()) {
  RC_ASSERT(roundTripFault(*genUserText(), *genUserText(), *genUserText()) == "");
}

// Values the writer quotes (it gave them back with their quotes), and a section name the writer
// found in another section than the one-pass reader did.
TEST(Pps2Properties, FoundCases) {
  const struct {
    const char *section, *key, *value;
  } cases[] = {
      {"S", "k", " lead"}, {"S", "k", "trail\t"}, {"S", "k", "\"q\""}, {"S", "k", "'q'"},
      {"S", "k", "\"\""},  {"S", "k", "   "},     {"S", "k", "a ; \"b\""}, {" Alt", "k", "neu"},
      {"Alt ", "k", "neu"}, {"S", "k", "\"a' "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(roundTripFault(c.section, c.key, c.value), "");
  }
}

}  // namespace
