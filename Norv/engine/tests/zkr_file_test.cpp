#include "engine/zkr_file.h"

#include "test_support.h"

namespace engine::test {
namespace {

TEST(ZkrFileTest, WritesCallAndDeleteBlocks) {
  TempDir dir;
  knlScript script;
  auto desc = description("_Invert", -1, "Pixmora.so");
  desc->FunID = "6F1C2A30-8E4B-4D7A-9C21-3B5E7F901A42";
  addCall(script, desc, "Invertieren,1", {{1, 0}}, {{2, 4}});
  addDelete(script, 1);
  auto withParameters = addCall(script, desc, "Größe,2", {{0, 3}});
  withParameters->Parameter.Add("Faktor", 4, procdb::Variant(2.5));
  withParameters->Parameter.Add("Datei", 5, procdb::Variant("wfile://\\aus.bmp"));
  script.Commands()->Add(7, nullptr);  // an unknown code writes nothing

  brdScript writer;
  writer.Save(dir.file("a.zkr"), script.Commands(), 0);
  const std::string general =
      "    [General]\r\n"
      "    ID = 6F1C2A30-8E4B-4D7A-9C21-3B5E7F901A42\r\n"
      "    DLL = Pixmora.so\r\n"
      "    Fkt = _Invert\r\n";
  EXPECT_EQ(readFile(dir.file("a.zkr")),
            "\r\n[CALL: Invertieren,1]{\r\n\r\n" + general +
                "\r\n    [PinIn]\r\n    1 = 0, DT_BYTE\r\n"
                "\r\n    [PinOut]\r\n    1 = 1, DT_DOUBLE\r\n"
                "\r\n}\r\n"
                "\r\n[Delete: 0]\r\nDSID = 0\r\n"
                // Windows-1252 on disk; numbers in the user's (German) number format.
                "\r\n[CALL: Gr\xF6\xDF" "e,2]{\r\n\r\n" +
                general +
                "\r\n    [Parameter]\r\n    Faktor = 2,5\r\n    Datei = wfile://\\aus.bmp\r\n"
                "\r\n    [PinIn]\r\n    1 = -1, DT_FLOAT\r\n"
                "\r\n}\r\n");
  EXPECT_EQ(writer.FileName(), dir.file("a.zkr"));
}

TEST(ZkrFileTest, EmptyListVersionsAndMissingNames) {
  TempDir dir;
  knlScript script;
  brdScript writer;
  writer.Save(dir.file("leer.zkr"), script.Commands(), 0);
  EXPECT_TRUE(std::filesystem::exists(dir.file("leer.zkr")));
  EXPECT_EQ(readFile(dir.file("leer.zkr")), "");

  writer.Save(dir.file("v1.zkr"), script.Commands(), 1);
  writer.Save("", script.Commands(), 0);
  writer.Save(dir.file("null.zkr"), nullptr, 0);
  EXPECT_FALSE(std::filesystem::exists(dir.file("v1.zkr")));
  EXPECT_FALSE(std::filesystem::exists(dir.file("null.zkr")));

  EXPECT_THROW(writer.Load(dir.file("fehlt.zkr"), script.Commands()), plat::AutomationError);
  script.LoadFile(dir.file("x.zkr"));
  script.SaveFile(dir.file("x.zkr"));
  EXPECT_FALSE(std::filesystem::exists(dir.file("x.zkr")));
  EXPECT_EQ(script.Commands()->Count(), 0);
}

// A name, path or caption holding a character the script's code page lacks was written with a
// "?" in its place, a path that does not exist: the save is refused naming it, the old script
// stays.
TEST(ZkrFileTest, ACharacterTheCodePageLacksIsRefusedNamingItsLineAndTheOldScriptStays) {
  TempDir dir;
  const std::string file = dir.file("alt.zkr");
  norvalis::testing::writeFile(file, "alt");
  const struct {
    const char* caption;
    const char* path;
    const char* refusal;
  } cases[] = {
      {"Łódź,1", "wfile://a.bmp",
       "Das Zeichen \"Ł\" in \"[CALL: Łódź,1]{\" kann in Windows-1252 nicht geschrieben werden."},
      {"Bild,1", "wfile://C:/Łódź 😀.bmp",
       "Das Zeichen \"Ł\" in \"    Datei = wfile://C:/Łódź 😀.bmp\" kann in Windows-1252 nicht geschrieben werden."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.caption);
    knlScript script;
    auto call = addCall(script, description("_Invert", -1, "Pixmora.so"), c.caption, {{1, 0}});
    call->Parameter.Add("Datei", 5, procdb::Variant(c.path));
    try {
      brdScript().Save(file, script.Commands(), 0);
      ADD_FAILURE() << "saved";
    } catch (const plat::AutomationError& e) {
      EXPECT_EQ(e.number(), 5);
      EXPECT_EQ(e.description(), c.refusal);
    }
    EXPECT_EQ(readFile(file), "alt");
  }
}

}  // namespace
}  // namespace engine::test
