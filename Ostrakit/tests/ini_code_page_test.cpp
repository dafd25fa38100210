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

}  // namespace
