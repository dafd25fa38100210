// The folder dialog's flows, driven on the open dialog.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListWidget>
#include <filesystem>
#include <optional>

#include "Ostrakit/zkCommon.h"
#include "Ostrakit/zkPathDialog.h"
#include "gui_support.h"
#include "platform/testing/messagebox_recorder.h"
#include "test_support.h"

namespace {

using namespace ostrakit;
namespace ot = ostrakit::testing;
using plat::qt::testing::control;
using plat::qt::testing::whenOpen;

// Types the text and presses OK; when the dialog stays open, presses Cancel.
void typeAndOk(const std::string& text) {
  whenOpen([text](QDialog* d) {
    d->findChild<QLineEdit*>("txtPath")->setText(QString::fromStdString(text));
    d->findChild<QPushButton*>("cmdOK")->click();
    if (d->isVisible()) d->findChild<QPushButton*>("cmdCancel")->click();
  });
}

TEST(PathDialog, ChosenNewAndRefusedFolders) {
  ot::app();
  ot::TempDir dir;
  const auto before = std::filesystem::current_path();
  plat::testing::MessageBoxRecorder boxes(plat::IDYES);
  zkPathDialog dlg;
  dlg.Caption("Datenverzeichnis");
  dlg.InitDir(dir.path());

  typeAndOk(dir.path());  // an existing folder comes back with a separator
  dlg.SHOW();
  EXPECT_EQ(dlg.Path, dir.path() + "/");
  EXPECT_TRUE(boxes.boxes.empty());

  dlg.MakeDir = true;  // a new folder is created after the question
  typeAndOk(dir / "neu");
  dlg.SHOW();
  EXPECT_EQ(dlg.Path, dir / "neu/");
  EXPECT_TRUE(std::filesystem::is_directory(dir / "neu"));
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].caption, "Datenverzeichnis");
  EXPECT_TRUE(boxes.boxes[0].text.starts_with(MCommon::GetLangStr(1801)));

  // Without MakeDir a missing folder is refused, even after an earlier choice (kept on Cancel).
  boxes.boxes.clear();
  dlg.MakeDir = false;
  typeAndOk(dir / "fehlt");
  dlg.SHOW();
  EXPECT_EQ(dlg.Path, dir / "neu/");
  EXPECT_FALSE(std::filesystem::exists(dir / "fehlt"));
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_TRUE(boxes.boxes[0].text.starts_with(MCommon::GetLangStr(2021)));

  // MustExist: the warning that starts with text 2021 and ends with 2041.
  boxes.boxes.clear();
  dlg.MustExist = true;
  typeAndOk(dir / "fehlt");
  dlg.SHOW();
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_TRUE(boxes.boxes[0].text.starts_with(MCommon::GetLangStr(2021)));
  EXPECT_TRUE(boxes.boxes[0].text.ends_with(MCommon::GetLangStr(2041)));

  // A file (also in double quotes or with a separator after it), and a text without any folder
  // separator, are no folders.
  ot::writeBytes(dir / "datei.txt", "x");
  for (const std::string& typed :
       {dir / "datei.txt", "\"" + (dir / "datei.txt") + "\"", dir / "datei.txt/", std::string("abc")}) {
    boxes.boxes.clear();
    typeAndOk(typed);
    dlg.SHOW();
    ASSERT_EQ(boxes.boxes.size(), 1u) << typed;
    EXPECT_TRUE(boxes.boxes[0].text.starts_with(MCommon::GetLangStr(2031))) << typed;
  }
  EXPECT_EQ(dlg.Path, dir / "neu/");
  EXPECT_EQ(std::filesystem::current_path(), before);
}

TEST(PathDialog, NetworkShareAndTerminator) {
  const std::pair<const char*, std::optional<std::string>> shares[] = {
      {"//server/share/folder/sub", "//server/share"}, {"\\\\server\\share\\x", "\\\\server\\share"},
      {"//server/share", "//server/share"},             {"//server", std::nullopt},
      {"/server/share", std::nullopt},                  {"C:/x", std::nullopt}};
  for (const auto& [path, share] : shares) EXPECT_EQ(GetUNCShareName(path), share) << path;
  EXPECT_EQ(StripTerminator(std::string("/tmp/a\0b", 8)), "/tmp/a");
  EXPECT_EQ(StripTerminator("/tmp/a"), "/tmp/a");
}

// A typed path with a NUL in it: the folder made and the one reported are the same.
TEST(PathDialog, TypedPathEndsAtItsFirstNul) {
  ot::app();
  ot::TempDir dir;
  plat::testing::MessageBoxRecorder boxes(plat::IDYES);
  zkPathDialog dlg;
  dlg.InitDir(dir.path());
  dlg.MakeDir = true;
  whenOpen([typed = QString::fromStdString(dir / "neu") + QChar(0) + "rest"](QDialog* d) {
    d->findChild<QLineEdit*>("txtPath")->setText(typed);
    d->findChild<QPushButton*>("cmdOK")->click();
    if (d->isVisible()) d->findChild<QPushButton*>("cmdCancel")->click();
  });
  dlg.SHOW();
  EXPECT_EQ(dlg.Path, dir / "neu/");
  EXPECT_TRUE(std::filesystem::is_directory(dir / "neu"));
}

TEST(PathDialog, FolderListFollowsDoubleClicksAndTheCallersFolderComesBack) {
  ot::app();
  ot::TempDir dir;
  std::filesystem::create_directory(dir / "Bilder");
  const auto before = std::filesystem::current_path();
  zkPathDialog dlg;
  dlg.InitDir(dir.path());
  whenOpen([&](QDialog* d) {
    auto* list = d->findChild<QListWidget*>("dirDirs");
    auto items = list->findItems("Bilder", Qt::MatchEndsWith);
    ASSERT_EQ(items.size(), 1);
    Q_EMIT list->itemActivated(items[0]);
    EXPECT_EQ(std::filesystem::current_path(), std::filesystem::path(dir / "Bilder"));
    EXPECT_EQ(d->findChild<QLineEdit*>("txtPath")->text().toStdString(), dir / "Bilder");
    ot::screenshot(*d, "path_dialog");
    d->findChild<QPushButton*>("cmdOK")->click();
  });
  dlg.SHOW();
  EXPECT_EQ(dlg.Path, dir / "Bilder/");
  EXPECT_EQ(std::filesystem::current_path(), before);
}

}  // namespace
