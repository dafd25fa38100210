// The folder dialog's flows, driven on the open dialog.
#include <gtest/gtest.h>
#include <signal.h>

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <optional>
#include <thread>

#include "Ostrakit/zkCommon.h"
#include "Ostrakit/zkPathDialog.h"
#include "gui_support.h"
#include "norvalis/testing/volumes.h"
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

// The process that serves a FUSE mount point: the daemon whose arguments name it.
pid_t daemonServing(const std::string& mountPoint) {
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    const std::string pid = entry.path().filename();
    if (pid.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream in(entry.path() / "cmdline", std::ios::binary);
    const std::string cmdline{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::vector<std::string> args;
    for (size_t at = 0; at < cmdline.size(); at = cmdline.find('\0', at) + 1) args.push_back(cmdline.c_str() + at);
    if (!args.empty() && std::filesystem::path(args[0]).filename() == "fusefat" &&
        std::find(args.begin(), args.end(), mountPoint) != args.end())
      return std::stoi(pid);
  }
  return 0;
}

// The volumes the dialog offers.
std::vector<std::string> offered(QDialog* d) {
  std::vector<std::string> roots;
  auto* drives = d->findChild<QComboBox*>("drvDrives");
  for (int i = 0; i < drives->count(); ++i) roots.push_back(drives->itemText(i).toStdString());
  return roots;
}

// The dialog asked every mounted volume whether it was ready, on the program's one thread: a volume
// whose daemon had stopped held the program, unsaved work and all, until the daemon went on. The
// dialog shows at once, without that volume among the drives, and a path typed on it is refused
// with a warning instead of waiting; once the volume answers again it is offered again.
TEST(PathDialog, AVolumeThatDoesNotAnswerHoldsNothingUp) {
  using std::chrono::steady_clock;
  ot::app();
  norvalis::testing::FatVolume fat;
  if (!fat.mounted()) GTEST_SKIP() << fat.reason();
  const pid_t daemon = daemonServing(fat.path());
  ASSERT_GT(daemon, 0);
  ot::TempDir dir;
  plat::testing::MessageBoxRecorder boxes(plat::IDCANCEL);
  zkPathDialog dlg;
  dlg.InitDir(dir.path());

  ASSERT_EQ(::kill(daemon, SIGSTOP), 0);
  // Should the dialog wait for the volume all the same, the daemon goes on after a while, so that
  // the test ends and fails.
  std::mutex mutex;
  std::condition_variable done;
  bool over = false;
  std::thread watchdog([&] {
    std::unique_lock lock(mutex);
    if (!done.wait_for(lock, std::chrono::seconds(5), [&] { return over; })) ::kill(daemon, SIGCONT);
  });
  const auto asked = steady_clock::now();
  steady_clock::duration untilShown{};
  std::vector<std::string> drives;
  whenOpen([&](QDialog* d) {
    untilShown = steady_clock::now() - asked;
    drives = offered(d);
    d->findChild<QLineEdit*>("txtPath")->setText(QString::fromStdString(fat / "Bilder"));
    d->findChild<QPushButton*>("cmdOK")->click();
    if (d->isVisible()) d->findChild<QPushButton*>("cmdCancel")->click();
  });
  dlg.SHOW();
  const auto closed = steady_clock::now() - asked;
  {
    std::lock_guard lock(mutex);
    over = true;
  }
  done.notify_all();
  watchdog.join();
  ::kill(daemon, SIGCONT);

  EXPECT_LT(untilShown, std::chrono::seconds(1));
  EXPECT_LT(closed, std::chrono::seconds(1));
  EXPECT_EQ(std::count(drives.begin(), drives.end(), fat.path()), 0);
  ASSERT_EQ(boxes.boxes.size(), 2u);  // the volume cannot be read, then the path cannot be used
  EXPECT_NE(boxes.boxes[0].text.find(MCommon::GetLangStr(2061) + fat.path()), std::string::npos);
  EXPECT_TRUE(boxes.boxes[1].text.starts_with(MCommon::GetLangStr(2031)));
  EXPECT_EQ(dlg.Path, "");

  // The volume answers again: it is offered among the drives.
  bool offeredAgain = false;
  for (int attempt = 0; attempt < 50 && !offeredAgain; ++attempt) {
    whenOpen([&](QDialog* d) {
      const std::vector<std::string> now = offered(d);
      offeredAgain = std::count(now.begin(), now.end(), fat.path()) == 1;
      d->findChild<QPushButton*>("cmdCancel")->click();
    });
    dlg.SHOW();
    if (!offeredAgain) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  EXPECT_TRUE(offeredAgain);
}

}  // namespace
