// The profile files' writer and reader: whatever a user gives as section, key and value is read
// back as given, or the write is refused and the file keeps every byte it had.
#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <string>
#include <string_view>
#include <vector>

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

// A key written with a value into a file that holds kOldFile: listed among the section's keys as
// given and giving the value, or refused with the file unchanged. Gives what went wrong, or "".
std::string keyFault(std::string key) {
  key = key.c_str();
  plat_testing::TempDir dir;
  const std::string file = dir / "p.ini";
  plat_testing::writeFile(file, kOldFile);
  if (!plat::WritePrivateProfileString("S", key.c_str(), "v", file.c_str()))
    return plat_testing::readFile(file) == kOldFile ? "" : "refused, but the file changed";
  std::string keys(key.size() + 4, '\x7f');
  const uint32_t n = plat::GetPrivateProfileString("S", nullptr, "", keys.data(), static_cast<uint32_t>(keys.size()),
                                                   file.c_str());
  keys.resize(n);
  if (keys != key + '\0') return "listed as \"" + keys + "\"";
  char value[8];
  plat::GetPrivateProfileString("S", key.c_str(), "", value, sizeof value, file.c_str());
  return std::string(value) == "v" ? "" : "its value read back as \"" + std::string(value) + "\"";
}

// A section's lines written as given into a file that holds kOldFile: the section reader gives
// them back line for line, and the value reader gives each key's value (the first line of the
// name counts, a pair of enclosing quotes taken off); or the write is refused and the file keeps
// its bytes. Gives what went wrong, or "".
std::string sectionFault(const std::vector<std::string>& lines) {
  std::string data;
  for (const std::string& l : lines) data += l + '\0';
  data += '\0';
  plat_testing::TempDir dir;
  const std::string file = dir / "p.ini";
  plat_testing::writeFile(file, kOldFile);
  if (!plat::WritePrivateProfileSection("S", data.c_str(), file.c_str()))
    return plat_testing::readFile(file) == kOldFile ? "" : "refused, but the file changed";
  std::string back(data.size() + 2, '\x7f');
  const uint32_t n = plat::GetPrivateProfileSection("S", back.data(), static_cast<uint32_t>(back.size()), file.c_str());
  back.resize(n);
  if (back + '\0' != data) return "the section read back as \"" + back + "\"";
  std::vector<std::string> seen;
  for (const std::string& l : lines) {
    const size_t eq = l.find('=');
    const std::string key = l.substr(0, eq);
    bool first = !key.empty();
    for (const std::string& k : seen) first = first && !plat::iequals(k, key);
    seen.push_back(key);
    if (!first) continue;
    const std::string expected(eq == std::string::npos ? "" : plat::profileValueText(l.substr(eq + 1)));
    std::string value(l.size() + 2, '\x7f');
    const uint32_t m = plat::GetPrivateProfileString("S", key.c_str(), "\x01", value.data(),
                                                     static_cast<uint32_t>(value.size()), file.c_str());
    if (std::string(value.data(), m) != expected) return key + " read back as \"" + std::string(value.data(), m) + "\"";
  }
  char old[8];
  plat::GetPrivateProfileString("Alt", "k", "", old, sizeof old, file.c_str());
  return std::string(old) == "v" ? "" : "the section before it lost";
}

// A section line of the generated texts: a bare text or "key=value", never empty (that ends the
// list) and without NUL (that splits it).
rc::Gen<std::string> genSectionLine() {
  auto part = rc::gen::map(genUserText(), [](std::string t) { return std::erase(t, '\0'), t; });
  return rc::gen::suchThat(
      rc::gen::oneOf(part, rc::gen::apply([](std::string k, std::string v) { return k + "=" + v; }, part, part)),
      [](const std::string& l) { return !l.empty(); });
}

RC_GTEST_PROP(ProfileProperties, AKeyReadsBackAsWrittenOrTheWriteIsRefusedWithTheFileKept, ()) {
  RC_ASSERT(keyFault(*genUserText()) == "");
}

RC_GTEST_PROP(ProfileProperties, ASectionsLinesReadBackAsWrittenOrTheWriteIsRefusedWithTheFileKept, ()) {
  RC_ASSERT(sectionFault(*rc::gen::container<std::vector<std::string>>(genSectionLine())) == "");
}

// Keys and section lines that read back as another text: blanks the reader trims, a comment, a
// header, a split at "=" or a line break; each refused. The others read back as given.
TEST(ProfileProperties, KeysAndSectionLinesFoundCases) {
  for (const char* key : {" k", "k ", "k\t", "\tk", "a=b", ";k", "[k", "k\r", "k\nl", "Łk", "k;v", "k]", "\"k\"", "k€"}) {
    SCOPED_TRACE(key);
    EXPECT_EQ(keyFault(key), "");
  }
  const std::vector<std::vector<std::string>> sections = {
      {" a=b"}, {"a=b "}, {"a =b"}, {"a= b"}, {"a\t=b"}, {";a=b"}, {"[a]"}, {"a\rb"}, {"Ł=1"},
      {"a=\"q\"", "A=2"}, {"a", "a=1"}, {"=x"}, {"a=", "b='p q'"}, {"k=v; ; =="},
  };
  for (const auto& lines : sections) {
    SCOPED_TRACE(lines[0]);
    EXPECT_EQ(sectionFault(lines), "");
  }
}

}  // namespace
