// The hierarchical ini file keeps its texts in Windows-1252: a save holding a character the code
// page lacks is refused naming its line, and the old file stays.
#include <gtest/gtest.h>

#include "Ostrakit/zkIniFile.h"
#include "test_support.h"

using namespace ostrakit::testing;

namespace {

TEST(IniFileCodePage, ASaveWithACharacterTheCodePageLacksIsRefusedAndTheOldFileStays) {
  TempDir dir;
  const std::string file = dir / "alt.ini";
  const struct {
    const char* section;
    const char* key;
    const char* value;
    const char* line;
  } cases[] = {
      {"Bilder", "Pfad", "C:/Łódź.bmp", "Pfad=C:/Łódź.bmp"},
      {"Gruppe 😀", "k", "v", "[Gruppe 😀]"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    writeBytes(file, "alt");
    zkIniFile ini;
    ini[c.section][c.key].SetValue(c.value);
    const plat::AutomationError e = errorOf([&] { ini.Save(file); });
    EXPECT_EQ(e.number(), 5);
    EXPECT_NE(e.description().find(std::string("\" in \"") + c.line + "\" kann in Windows-1252 nicht geschrieben werden."),
              std::string::npos)
        << e.description();
    EXPECT_EQ(readBytes(file), "alt");
  }
}

// A section name, key or value holding CR, LF or NUL would end its line early (a value
// "x\r\n[Common]" would add a section): the save is refused naming the line, and the old file stays.
TEST(IniFileCodePage, ASaveWithALineBreakOrNulIsRefusedAndTheOldFileStays) {
  TempDir dir;
  const std::string file = dir / "alt.ini";
  const struct {
    std::string section, key, value;
    const char* character;
    const char* line;
  } cases[] = {
      {"Common", "Wert", "x\r\n[Common]", "\\x0D", "Wert=x\\x0D\\x0A[Common]"},
      {"Common", "Wert", "a\nb", "\\x0A", "Wert=a\\x0Ab"},
      {"Common", "Wert", std::string("a\0b", 3), "\\x00", "Wert=a\\x00b"},
      {"Common", "Sch\rlüssel", "1", "\\x0D", "Sch\\x0Dlüssel=1"},
      {"Common", std::string("k\0", 2), "1", "\\x00", "k\\x00=1"},
      {"Gruppe\n2", "k", "v", "\\x0A", "[Gruppe\\x0A2]"},
      {std::string("Gruppe\0", 7), "k", "v", "\\x00", "[Gruppe\\x00]"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    writeBytes(file, "alt");
    zkIniFile ini;
    ini[c.section][c.key].SetValue(c.value);
    const plat::AutomationError e = errorOf([&] { ini.Save(file); });
    EXPECT_EQ(e.number(), 5);
    EXPECT_EQ(e.description(), std::string("Das Zeichen \"") + c.character + "\" in \"" + c.line +
                                   "\" kann in einer Zeile der Datei nicht stehen.");
    EXPECT_EQ(readBytes(file), "alt");
  }
}

}  // namespace
