// The hierarchical ini file keeps its texts in Windows-1252, one line each: a save holding a
// character the code page lacks, or one that would end its line, is refused naming its line, and
// the old file stays.
#include <gtest/gtest.h>

#include "Ostrakit/zkIniFile.h"
#include "test_support.h"

using namespace ostrakit::testing;

namespace {

// A character the code page lacks would read back as another; a section name, key or value holding
// CR, LF or NUL would end its line early (a value "x\r\n[Common]" would add a section). The save is
// refused naming the line, and the old file stays.
TEST(IniFileCodePage, ASaveTheFileCannotHoldIsRefusedNamingItsLineAndTheOldFileStays) {
  TempDir dir;
  const std::string file = dir / "alt.ini";
  const std::string lacks = "\" kann in Windows-1252 nicht geschrieben werden.";
  const std::string ends = "\" kann in einer Zeile der Datei nicht stehen.";
  const struct {
    std::string section, key, value;
    std::string refusal;
  } cases[] = {
      {"Bilder", "Pfad", "C:/Łódź.bmp", "Das Zeichen \"Ł\" in \"Pfad=C:/Łódź.bmp" + lacks},
      {"Gruppe 😀", "k", "v", "Das Zeichen \"😀\" in \"[Gruppe 😀]" + lacks},
      {"Common", "Wert", "x\r\n[Common]", "Das Zeichen \"\\x0D\" in \"Wert=x\\x0D\\x0A[Common]" + ends},
      {"Common", "Wert", "a\nb", "Das Zeichen \"\\x0A\" in \"Wert=a\\x0Ab" + ends},
      {"Common", "Wert", std::string("a\0b", 3), "Das Zeichen \"\\x00\" in \"Wert=a\\x00b" + ends},
      {"Common", "Sch\rlüssel", "1", "Das Zeichen \"\\x0D\" in \"Sch\\x0Dlüssel=1" + ends},
      {"Common", std::string("k\0", 2), "1", "Das Zeichen \"\\x00\" in \"k\\x00=1" + ends},
      {"Gruppe\n2", "k", "v", "Das Zeichen \"\\x0A\" in \"[Gruppe\\x0A2]" + ends},
      {std::string("Gruppe\0", 7), "k", "v", "Das Zeichen \"\\x00\" in \"[Gruppe\\x00]" + ends},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.refusal);
    writeBytes(file, "alt");
    zkIniFile ini;
    ini[c.section][c.key].SetValue(c.value);
    const plat::AutomationError e = errorOf([&] { ini.Save(file); });
    EXPECT_EQ(e.number(), 5);
    EXPECT_EQ(e.description(), c.refusal);
    EXPECT_EQ(readBytes(file), "alt");
  }
}

}  // namespace
