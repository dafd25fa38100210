// The hierarchical ini file's writer and reader: the values of keys in sections and in nested
// sections read back as they were saved.
#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <string>
#include <vector>

#include "Ostrakit/zkIniFile.h"
#include "norvalis/testing/user_values.h"
#include "platform/codepage.h"
#include "test_support.h"

namespace {

using namespace ostrakit::testing;

// A value of every kind of user text but those other writers' rules decide (a line break, blanks
// or tabs at its ends, a character Windows-1252 cannot hold) and a NUL, which the writer refuses
// as it refuses a line break: the values a set file or a script holds.
rc::Gen<std::string> iniValue() {
  const auto character = rc::gen::suchThat(norvalis::testing::genCharacter(), [](const std::string& c) {
    return c != "\r" && c != "\n" && c != std::string(1, '\0') && plat::encodeCp1252(c).ok();
  });
  return rc::gen::map(rc::gen::container<std::vector<std::string>>(character), [](const std::vector<std::string>& parts) {
    std::string s;
    for (const std::string& p : parts) s += p;
    const size_t b = s.find_first_not_of(" \t"), e = s.find_last_not_of(" \t");
    return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
  });
}

// Saves values under keys of a section, of a nested section and of the section after it, and
// loads them back; gives the first value that came back otherwise, or "".
std::string roundTripFault(const std::vector<std::string>& values) {
  TempDir dir;
  zkIniFile ini;
  for (size_t i = 0; i < values.size(); ++i) {
    ini["Oben"]["Key" + std::to_string(i)].SetValue(values[i]);
    ini["Oben"].Section()["Innen"]["Key" + std::to_string(i)].SetValue(values[i]);
    ini["Danach"]["Key" + std::to_string(i)].SetValue(values[i]);
  }
  ini.Save(dir / "p.ini");
  zkIniFile back;
  back.Load(dir / "p.ini");
  for (size_t i = 0; i < values.size(); ++i) {
    const std::string key = "Key" + std::to_string(i);
    for (const std::string& got : {back["Oben"][key].Value(), back["Oben"].Section()["Innen"][key].Value(),
                                   back["Danach"][key].Value()})
      if (got != values[i]) return "\"" + values[i] + "\" read back as \"" + got + "\"";
  }
  if (back.Section().Count() != 2 || back["Oben"].Section().Count() != 1) return "the sections changed";
  return "";
}

RC_GTEST_PROP(IniFileProperties, ValuesReadBackAsSaved, ()) {
  const auto values = *rc::gen::nonEmpty(rc::gen::container<std::vector<std::string>>(iniValue()));
  RC_ASSERT(roundTripFault(values) == "");
}

}  // namespace
