#include "platform/settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform_testing.h"

namespace {

using namespace plat;
using plat_testing::ScopedEnv;

TEST(Settings, ConfigFolderComesFromTheEnvironment) {
  ScopedEnv home("HOME", "/home/tester");
  {
    ScopedEnv own("NORVALIS_CONFIG_HOME", "/tmp/eigen/");
    EXPECT_EQ(configFolder(), "/tmp/eigen");
  }
  ScopedEnv emptyOwn("NORVALIS_CONFIG_HOME", "");
  {
    ScopedEnv xdg("XDG_CONFIG_HOME", "/xdg/config");
    EXPECT_EQ(configFolder(), "/xdg/config/Norvalis2");
  }
  {
    ScopedEnv relative("XDG_CONFIG_HOME", "relative/config");
    EXPECT_EQ(configFolder(), "/home/tester/.config/Norvalis2");
  }
  ScopedEnv noXdg("XDG_CONFIG_HOME", std::nullopt);
  EXPECT_EQ(configFolder(), "/home/tester/.config/Norvalis2");
}

TEST(Settings, StateFolderComesFromTheEnvironment) {
  ScopedEnv home("HOME", "/home/tester");
  {
    ScopedEnv xdg("XDG_STATE_HOME", "/xdg/state/");
    EXPECT_EQ(stateFolder(), "/xdg/state/Norvalis2");
  }
  {
    ScopedEnv relative("XDG_STATE_HOME", "relative/state");
    EXPECT_EQ(stateFolder(), "/home/tester/.local/state/Norvalis2");
  }
  ScopedEnv noXdg("XDG_STATE_HOME", std::nullopt);
  EXPECT_EQ(stateFolder(), "/home/tester/.local/state/Norvalis2");
}

class SettingsStore : public ::testing::Test {
 protected:
  plat_testing::TempDir dir_;
  ScopedEnv config_{"NORVALIS_CONFIG_HOME", dir_ / "neu/Norvalis2"};
};

TEST_F(SettingsStore, SaveCreatesTheFolderAndTheIniFileOfTheApplication) {
  EXPECT_EQ(GetSetting("Norvalis2", "Settings", "LastWS", "keins"), "keins");
  ASSERT_TRUE(SaveSetting("Norvalis2", "Settings", "LastWS", "C:\\Daten\\Test.zkp"));
  ASSERT_TRUE(SaveSetting("Norvalis2", "Settings", "Debug", "0"));
  EXPECT_EQ(plat_testing::readFile(dir_ / "neu/Norvalis2/Norvalis2.ini"),
            "[Settings]\r\nLastWS=C:\\Daten\\Test.zkp\r\nDebug=0\r\n");
  EXPECT_EQ(GetSetting("Norvalis2", "settings", "lastws"), "C:\\Daten\\Test.zkp");
  EXPECT_EQ(GetSetting("Norvalis2", "Settings", "Missing", "d"), "d");
  EXPECT_EQ(GetSetting("Samplora", "Settings", "LastWS", "d"), "d");
}

TEST_F(SettingsStore, ValuesComeBackExactlyAsSaved) {
  const char* values[] = {"  blanks  ", "\"quoted\"", "'single'", "", "a=b;c", "\"", "Größe 5 €",
                          "x \"y\" z"};
  for (const char* v : values) {
    ASSERT_TRUE(SaveSetting("App", "Werte", "v", v)) << v;
    EXPECT_EQ(GetSetting("App", "Werte", "v", "default"), v);
  }
  EXPECT_FALSE(SaveSetting("App", "Werte", "v", "zwei\nZeilen"));
  EXPECT_EQ(GetSetting("App", "Werte", "v"), "x \"y\" z");
}

// The store is Windows-1252 while it can be; a text that code page has no byte for (a path through
// a folder "Łódź") turns the whole file into UTF-8 after a byte-order mark, and every entry
// written before reads as it did.
TEST_F(SettingsStore, APathWindows1252CannotHoldIsKeptWhole) {
  const std::string ini = dir_ / "neu/Norvalis2/Norvalis2.ini";
  const std::string lodz = "/home/ich/\xC5\x81\xC3\xB3" "d\xC5\xBA/a.zkp";  // …/Łódź/a.zkp
  ASSERT_TRUE(SaveSetting("Norvalis2", "Settings", "Größe", "5 €"));
  ASSERT_TRUE(SaveSetting("Norvalis2", "Main", "File0", "/home/ich/Größe.zkp"));
  EXPECT_EQ(plat_testing::readFile(ini),
            "[Settings]\r\nGr\xF6\xDF" "e=5 \x80\r\n\r\n[Main]\r\nFile0=/home/ich/Gr\xF6\xDF" "e.zkp\r\n");

  ASSERT_TRUE(SaveSetting("Norvalis2", "Main", "File1", lodz));
  EXPECT_EQ(GetSetting("Norvalis2", "Main", "File1"), lodz);
  EXPECT_EQ(GetSetting("Norvalis2", "Settings", "Größe"), "5 €");
  EXPECT_EQ(GetSetting("Norvalis2", "Main", "File0"), "/home/ich/Größe.zkp");
  const std::string utf8 = "\xEF\xBB\xBF[Settings]\r\nGröße=5 €\r\n\r\n[Main]\r\nFile0=/home/ich/Größe.zkp\r\nFile1=" +
                           lodz + "\r\n";
  EXPECT_EQ(plat_testing::readFile(ini), utf8);

  // The store stays UTF-8; keys and sections take such characters too; a text that is no UTF-8
  // is still refused, and the file stays as it was.
  ASSERT_TRUE(SaveSetting("Norvalis2", "Main", "File1", "/w/a.zkp"));
  ASSERT_TRUE(SaveSetting("Norvalis2", "Main", "File1", lodz));
  EXPECT_EQ(plat_testing::readFile(ini), utf8);
  EXPECT_FALSE(SaveSetting("Norvalis2", "Main", "File2", "\xE4"));
  EXPECT_EQ(plat_testing::readFile(ini), utf8);
  ASSERT_TRUE(SaveSetting("Norvalis2", lodz, lodz, "1"));
  EXPECT_EQ(GetSetting("Norvalis2", lodz, lodz), "1");
  EXPECT_EQ(GetAllSettings("Norvalis2", "Main"),
            (std::vector<std::pair<std::string, std::string>>{{"File0", "/home/ich/Größe.zkp"}, {"File1", lodz}}));
  EXPECT_TRUE(DeleteSetting("Norvalis2", lodz, lodz));
  EXPECT_EQ(GetSetting("Norvalis2", lodz, lodz, "-"), "-");

  // A new store whose first text is such a path is UTF-8 from the start; one that is no UTF-8 is
  // refused and writes no file.
  ASSERT_TRUE(SaveSetting("Neu", "Main", "File0", lodz));
  EXPECT_EQ(plat_testing::readFile(dir_ / "neu/Norvalis2/Neu.ini"), "\xEF\xBB\xBF[Main]\r\nFile0=" + lodz + "\r\n");
  EXPECT_FALSE(SaveSetting("Nie", "Main", "File0", "\xE4"));
  EXPECT_FALSE(std::filesystem::exists(dir_ / "neu/Norvalis2/Nie.ini"));
}

TEST_F(SettingsStore, AllSettingsInFileOrderAndDeletion) {
  SaveSetting("App", "Fenster", "Left", "120");
  SaveSetting("App", "Fenster", "Top", "  7");
  SaveSetting("App", "Fenster", "WindowState", "2");
  SaveSetting("App", "Andere", "x", "1");
  using Pairs = std::vector<std::pair<std::string, std::string>>;
  EXPECT_EQ(GetAllSettings("App", "fenster"),
            (Pairs{{"Left", "120"}, {"Top", "  7"}, {"WindowState", "2"}}));
  EXPECT_TRUE(GetAllSettings("App", "Fehlt").empty());

  EXPECT_TRUE(DeleteSetting("App", "Fenster", "top"));
  EXPECT_EQ(GetAllSettings("App", "Fenster"), (Pairs{{"Left", "120"}, {"WindowState", "2"}}));
  EXPECT_TRUE(DeleteSetting("App", "Fenster"));
  EXPECT_TRUE(GetAllSettings("App", "Fenster").empty());
  EXPECT_EQ(GetSetting("App", "Andere", "x"), "1");
  EXPECT_TRUE(DeleteSetting("App", "Fehlt", "k"));
  EXPECT_TRUE(DeleteSetting("NieGespeichert", "S"));
  EXPECT_FALSE(std::filesystem::exists(dir_ / "neu/Norvalis2/NieGespeichert.ini"));
}

TEST_F(SettingsStore, DeletingAllSettingsEmptiesEverySectionOfOneApplicationOnly) {
  ASSERT_TRUE(SaveSetting("Norvalis2", "Settings", "Debug", "1"));
  ASSERT_TRUE(SaveSetting("Norvalis2", "Main", "File0", "a.zkp"));
  ASSERT_TRUE(SaveSetting("Samplora", "Settings", "Debug", "1"));
  EXPECT_TRUE(DeleteAllSettings("Norvalis2"));
  EXPECT_EQ(GetSetting("Norvalis2", "Settings", "Debug", "-"), "-");
  EXPECT_EQ(GetSetting("Norvalis2", "Main", "File0", "-"), "-");
  EXPECT_EQ(GetSetting("Samplora", "Settings", "Debug", "-"), "1");
  EXPECT_TRUE(DeleteAllSettings("Norvalis2"));  // nothing left to delete
}

// A NUL in any text of a setting would cut it there, and name another setting (or another
// application's file): a save is refused naming it, the store stays as it was, and a read or a
// deletion of such a name finds nothing and leaves the setting of the cut name alone.
TEST_F(SettingsStore, ANulInATextIsRefusedAndNeverCutsTheName) {
  const std::string ini = dir_ / "neu/Norvalis2/App.ini";
  ASSERT_TRUE(SaveSetting("App", "Main", "k", "alt"));
  const std::string before = plat_testing::readFile(ini);
  const std::string nul("a\0b", 3);
  const struct {
    const char* what;
    std::string app, section, key, value;
  } cases[] = {
      {"a value", "App", "Main", "k", nul},
      {"a key", "App", "Main", "k" + nul, "neu"},
      {"a section", "App", "Main" + nul, "k", "neu"},
      {"an application", "App" + nul, "Main", "k", "neu"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string why = SettingRefusal(c.app, c.section, c.key, c.value);
    EXPECT_TRUE(why.starts_with("Das Zeichen \"\\x00\" in \"")) << why;
    EXPECT_FALSE(SaveSetting(c.app, c.section, c.key, c.value));
    EXPECT_EQ(plat_testing::readFile(ini), before);
    EXPECT_EQ(GetSetting(c.app, c.section, c.key, "-"), c.value == nul ? "alt" : "-");
    if (c.value != nul) {
      EXPECT_FALSE(DeleteSetting(c.app, c.section, c.key));
    }
    EXPECT_EQ(plat_testing::readFile(ini), before);
  }
  EXPECT_TRUE(GetAllSettings("App", "Main" + nul).empty());
  EXPECT_FALSE(DeleteAllSettings("App" + nul));
  EXPECT_EQ(GetSetting("App", "Main", "k"), "alt");
  // An application name cut at its NUL names another application's file ("App.ini" and a NUL,
  // cut, names the file of "App"): a read or a deletion of it finds nothing and leaves it alone.
  const std::string cut = "App.ini" + std::string(1, '\0') + "x";
  EXPECT_EQ(GetSetting(cut, "Main", "k", "-"), "-");
  EXPECT_TRUE(GetAllSettings(cut, "Main").empty());
  EXPECT_FALSE(DeleteSetting(cut, "Main", "k"));
  EXPECT_FALSE(DeleteAllSettings(cut));
  EXPECT_EQ(plat_testing::readFile(ini), before);
  EXPECT_EQ(SettingRefusal("App", "Main", "k", "zwei\nZeilen"),
            "Das Zeichen \"\\x0A\" in \"zwei\\x0AZeilen\" kann in einer Zeile der Datei nicht stehen.");
  EXPECT_EQ(SettingRefusal("App", "Main", "k", "\xE4"), "Der Text \"\\xE4\" ist kein gültiges UTF-8.");
  EXPECT_EQ(SettingRefusal("App", "Main", "k", "Größe"), "");
}

// A store an editor saved as UTF-32 (either order) was read as UTF-16, every setting its default,
// and a save rewrote it. It is not read: a read gives the default, a save false, the file stays
// byte for byte, and the reason names the file and the form.
TEST_F(SettingsStore, AStoreSavedAsUtf32IsNamedAndKept) {
  const std::string ini = dir_ / "neu/Norvalis2/App.ini";
  for (const auto& form : norvalis::testing::kUtf32Forms) {
    SCOPED_TRACE(form.name);
    const std::string bytes = form.file("[Main]\r\nk=v\r\n");
    plat_testing::writeFile(ini, bytes);
    EXPECT_EQ(GetSetting("App", "Main", "k", "-"), "-");
    EXPECT_TRUE(GetAllSettings("App", "Main").empty());
    EXPECT_FALSE(SaveSetting("App", "Main", "n", "1"));
    EXPECT_FALSE(DeleteSetting("App", "Main", "k"));
    EXPECT_EQ(plat_testing::readFile(ini), bytes);
    EXPECT_TRUE(SettingsFileFlaw("App").starts_with("\"" + ini + "\": Die Datei ist in UTF-32 gespeichert"))
        << SettingsFileFlaw("App");
  }
}

// A store saved as UTF-16 by an editor is read, and a save keeps it UTF-16 whole.
TEST_F(SettingsStore, AStoreSavedAsUtf16IsReadAndKeptUtf16) {
  const std::string ini = dir_ / "neu/Norvalis2/App.ini";
  std::filesystem::create_directories(dir_ / "neu/Norvalis2");
  const auto utf16 = [](std::string_view text) { return norvalis::testing::utf16File(text); };
  plat_testing::writeFile(ini, utf16("[Main]\r\nk=v\r\n"));
  EXPECT_EQ(GetSetting("App", "Main", "k"), "v");
  ASSERT_TRUE(SaveSetting("App", "Main", "n", "1"));
  EXPECT_EQ(plat_testing::readFile(ini), utf16("[Main]\r\nk=v\r\nn=1\r\n"));
}

}  // namespace
