// The profile files' writer and reader: whatever a user gives as section, key and value is read
// back as given, or the write is refused and the file keeps every byte it had.
#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <string>
#include <string_view>

#include "norvalis/testing/user_values.h"
#include "platform/paths.h"
#include "platform/profile.h"
#include "platform_testing.h"

namespace {

using norvalis::testing::genUserText;

constexpr const char* kOldFile = "[Alt]\r\nk=v\r\n";

std::string_view trimmed(std::string_view s) {
  const size_t b = s.find_first_not_of(" \t\r\n\v\f");
  if (b == std::string_view::npos) return {};
  return s.substr(b, s.find_last_not_of(" \t\r\n\v\f") - b + 1);
}

// A write of (section, key, value) into a file that holds kOldFile: the value read back, or the
// file unchanged. The API takes C strings, so each text ends at its first NUL. Gives what went
// wrong, or "".
std::string roundTripFault(std::string section, std::string key, std::string value) {
  section = section.c_str(), key = key.c_str(), value = value.c_str();
  plat_testing::TempDir dir;
  const std::string file = dir / "p.ini";
  plat_testing::writeFile(file, kOldFile);
  if (!plat::WritePrivateProfileString(section.c_str(), key.c_str(), value.c_str(), file.c_str())) {
    return plat_testing::readFile(file) == kOldFile ? "" : "refused, but the file changed";
  }
  std::string buf(value.size() + 2, '\x7f');
  const uint32_t n = plat::GetPrivateProfileString(section.c_str(), key.c_str(), "\x01", buf.data(),
                                                   static_cast<uint32_t>(buf.size()), file.c_str());
  if (std::string(buf.data(), n) != value) return "read back as \"" + std::string(buf.data(), n) + "\"";
  // The entry that was there before is kept, unless this one replaced it.
  if (!plat::iequals(trimmed(section), "Alt") || !plat::iequals(trimmed(key), "k")) {
    char old[8];
    plat::GetPrivateProfileString("Alt", "k", "", old, sizeof old, file.c_str());
    if (std::string(old) != "v") return "the entry before it lost";
  }
  return "";
}

RC_GTEST_PROP(ProfileProperties, AValueReadsBackAsWrittenOrTheWriteIsRefusedWithTheFileKept, ()) {
  const std::string section = *genUserText(), key = *genUserText(), value = *genUserText();
  RC_ASSERT(roundTripFault(section, key, value) == "");
}

// The cases the property found, kept.
TEST(ProfileProperties, FoundCases) {
  const struct {
    const char *section, *key, *value;
  } cases[] = {
      {"S", "k", " lead"},       {"S", "k", "trail\t"},  {"S", "k", "\"q\""},   {"S", "k", "'q'"},
      {"S", "k", "\"\""},        {"S", "k", "   "},      {"S", "k", "Ł"},       {"Ł", "k", "v"},
      {"S", "Ł", "v"},           {"S", "k", "😀"},       {"S", "k", "\xC2\x81"}, {"S", "k", "\v"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(roundTripFault(c.section, c.key, c.value), "");
  }
}

}  // namespace
