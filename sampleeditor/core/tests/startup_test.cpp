// The editor's start: the data folder, its folders, the stored settings, the first set, closing.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/testing/messagebox_recorder.h"
#include "sampleeditor/editor_state.h"
#include "sampleeditor/settings.h"
#include "sampleeditor/texts.h"
#include "test_support.h"

namespace stich {
namespace {

using namespace stich::testing;
using plat::testing::MessageBoxRecorder;
namespace fs = std::filesystem;

class Starting : public World {};

std::string stored(const char* key) { return plat::GetSetting(kApplication, "Settings", key, "<none>"); }

TEST_F(Starting, TheDataFolderFollowsTheWorkbenchsSettings) {
  struct Case {
    std::string dataPath;
    std::string custom;
    std::string expected;
    std::string storedAfter;
  };
  const std::string gone = root_.path() + "/gone";
  // A custom folder missing for the moment keeps the setting; one that names no folder is put
  // right.
  MessageBoxRecorder messages;
  for (const Case& c : {Case{"1", data() + "/", data(), "1"}, Case{"1", gone, program(), "1"},
                        Case{"1", "", program(), "0"}, Case{"0", data(), program(), "0"},
                        Case{"2", data(), program(), "0"}}) {
    plat::SaveSetting(kApplication, "Settings", "DataPath", c.dataPath);
    plat::SaveSetting(kApplication, "Settings", "DataPathCustom", c.custom);
    EXPECT_EQ(GetDataPath(program()), c.expected) << c.dataPath << " " << c.custom;
    EXPECT_EQ(stored("DataPath"), c.storedAfter) << c.dataPath << " " << c.custom;
  }
  EXPECT_EQ(messages.texts(), std::vector<std::string>{DataFolderMissingMessage(gone, program())});
}

// A start with the custom data folder missing (a drive not yet mounted) takes the program
// folder's sets and says so once; the setting stays, so that the next start, with the folder
// back, lists the folder's sets again.
TEST_F(Starting, ACustomDataFolderMissingAtOneStartIsTakenAgainAtTheNext) {
  const std::string custom = root_.path() + "/Laufwerk";
  fs::create_directories(program() + "/TestSets");
  writeFile(program() + "/TestSets/Programm.zks", "");
  plat::SaveSetting(kApplication, "Settings", "DataPath", "1");
  plat::SaveSetting(kApplication, "Settings", "DataPathCustom", custom);
  {
    MessageBoxRecorder messages;
    EditorState state(program());
    ASSERT_TRUE(state.StartUp(""));
    EXPECT_EQ(state.m_SetsPath, program() + "/TestSets/");
    EXPECT_EQ(state.cboSets.List, std::vector<std::string>{"Programm"});
    EXPECT_EQ(state.DataPath(), program());
    EXPECT_EQ(messages.texts(), std::vector<std::string>{"Der Datenordner \"" + custom +
                                                         "\" ist nicht da. Solange er fehlt, wird der Programmordner \"" +
                                                         program() + "\" verwendet; die Einstellung bleibt erhalten."});
    EXPECT_EQ(stored("DataPath"), "1");
    EXPECT_EQ(stored("DataPathCustom"), custom);
  }
  fs::create_directories(custom + "/TestSets");
  writeFile(custom + "/TestSets/Laufwerk.zks", "");
  {
    MessageBoxRecorder messages;
    EditorState state(program());
    ASSERT_TRUE(state.StartUp(""));
    EXPECT_EQ(state.m_SetsPath, custom + "/TestSets/");
    EXPECT_EQ(state.cboSets.List, std::vector<std::string>{"Laufwerk"});
    EXPECT_TRUE(messages.boxes.empty()) << messages.boxes.front().text;
    EXPECT_EQ(stored("DataPath"), "1");
  }
}

TEST_F(Starting, AFolderOrSettingsStoreThatFailsIsSaidAndTheEditorStarts) {
  // A sets folder that is there but cannot be listed (a file in its place cannot be entered,
  // even by the superuser).
  {
    fs::remove_all(sets());
    writeFile(data() + "/TestSets", "");
    fs::permissions(data() + "/TestSets", fs::perms::owner_read | fs::perms::owner_write);
    MessageBoxRecorder messages;
    EditorState state(program());
    EXPECT_TRUE(state.StartUp(""));
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_TRUE(messages.boxes[0].text.starts_with("Der Ordner \"" + data() + "/TestSets/\" konnte nicht gelesen werden.\r\n"))
        << messages.boxes[0].text;
    EXPECT_TRUE(state.cboSets.List.empty());
  }
  // A settings store that cannot be written while a setting that names no folder is put right.
  {
    plat::SaveSetting(kApplication, "Settings", "DataPath", "2");
    norvalis::testing::FileSizeLimit full(1);
    MessageBoxRecorder messages;
    EditorState state(program());
    EXPECT_TRUE(state.StartUp(""));
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_TRUE(messages.boxes[0].text.starts_with("Die Einstellung \"DataPath\" konnte nicht gespeichert werden.\r\n"))
        << messages.boxes[0].text;
  }
}

TEST_F(Starting, MissingSetAndPictureFoldersAreMadeAtTheStart) {
  fs::remove_all(sets());
  fs::remove_all(pictures());
  const EditorFolders folders = PrepareFolders(program());
  EXPECT_EQ(folders.SetsPath, data() + "/TestSets/");
  EXPECT_EQ(folders.PicturePath, data() + "/Picture/");
  EXPECT_TRUE(fs::is_directory(sets()));
  EXPECT_TRUE(fs::is_directory(pictures()));
}

TEST_F(Starting, AStartWithoutASetGivesANewUnnamedSetThatClosesWithoutAsking) {
  ScriptedView view;
  EditorState state(program(), &view);
  ASSERT_TRUE(state.StartUp(""));
  EXPECT_EQ(state.ClassCount(), 1);
  EXPECT_EQ(state.Class(1).Name, "Klasse1");
  EXPECT_EQ(state.StdClass(), 0);
  EXPECT_EQ(state.RegionCount(), 1);
  EXPECT_EQ(state.PictureCount(), 0);
  EXPECT_EQ(state.cboSets.Text, "");
  EXPECT_EQ(state.m_SetsPath, sets());
  EXPECT_EQ(state.m_Path, pictures());
  EXPECT_TRUE(state.m_Saved);
  MessageBoxRecorder boxes;
  EXPECT_TRUE(state.QueryUnload());
  EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(Starting, AStartWhoseSetIsCancelledEndsTheProgram) {
  picture(pictures() + "a.bmp");
  writeFile(sets() + "Teil.zks",
            "[Common]\r\nItems=2\r\n[Items]\r\n1=.\\Picture\\a.bmp\r\n2=.\\Picture\\fehlt.bmp\r\n");
  ScriptedView view;
  EditorState state(program(), &view);
  EXPECT_FALSE(state.StartUp(sets() + "Teil.zks"));
  EXPECT_TRUE(state.StartUp(sets() + "nicht-da.zks"));  // a file that is not there is ignored
  EXPECT_EQ(state.PictureCount(), 0);
}

TEST_F(Starting, ClosingWithUnsavedChangesAsks) {
  EditorState state(program());
  state.StartUp("");
  state.AddPicture(pictures(), "a.bmp");
  MessageBoxRecorder boxes(plat::IDCANCEL);
  EXPECT_FALSE(state.QueryUnload());
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, "Änderungen speichern?");
  EXPECT_EQ(boxes.boxes[0].flags, unsigned{plat::MB_YESNOCANCEL | plat::MB_ICONQUESTION});
  boxes.answerWith(plat::IDYES);
  EXPECT_FALSE(state.QueryUnload());  // no name: the save is refused and the window stays
  EXPECT_EQ(boxes.boxes.back().text, kNoSetName);
  state.cboSets.Text = "Neu";
  EXPECT_TRUE(state.QueryUnload());
  EXPECT_TRUE(fs::exists(sets() + "Neu.zks"));
  boxes.answerWith(plat::IDNO);
  state.AddPicture(pictures(), "b.bmp");
  EXPECT_TRUE(state.QueryUnload());
}

TEST_F(Starting, TheEditorsOwnSettingsComeBackAsStored) {
  EditorSettings current{7, "", "", 1500, 2500};
  ReadProp(current, data());
  EXPECT_EQ(current.Interval, 7);  // nothing stored: the current values stay
  EXPECT_EQ(current.PathROI, data() + "/Picture/");
  EXPECT_EQ(current.SaveSatus, "btnSaveROI");
  EXPECT_EQ(current.Bar2, 1500);
  EXPECT_FALSE(ReadDebug());

  WriteProp({3, "/bilder/roi/", "btnSaveAllROI2", 1200, 900});
  plat::SaveSetting(kApplication, kSettingsSection, "Debug", "Wahr");
  EditorSettings read;
  ReadProp(read, data());
  EXPECT_EQ(read.Interval, 3);
  EXPECT_EQ(read.PathROI, "/bilder/roi/");
  EXPECT_EQ(read.SaveSatus, "btnSaveAllROI2");
  EXPECT_EQ(read.Bar2, 1200);
  EXPECT_EQ(read.Bar3, 900);
  EXPECT_EQ(plat::GetSetting(kApplication, kSettingsSection, "Bar3"), "900");
  EXPECT_TRUE(ReadDebug());
}

}  // namespace
}  // namespace stich
