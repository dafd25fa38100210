// The program's own Main, run in a process of its own as the program runs: its boxes are the real
// ones and their buttons are German, through what Main itself installs (no test translator).
#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QMessageBox>
#include <QTimer>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "norvalis/testing/files.h"
#include "platform/messagebox.h"
#include "sampleeditor/app/frmStich.h"
#include "sampleeditor/app/mStichMain.h"
#include "test_support.h"

namespace stich::app::testing {
namespace {

constexpr const char* kCaptionsFile = "SAMPLORA_TEST_MAIN_CAPTIONS";

// Once the editor's window shows, asks a Yes/No/Cancel box, notes its button captions (sorted, one
// a line) into the file `path`, answers Cancel and ends the program.
void askOnceTheWindowShows(const std::string& path) {
  // A window or box that never comes ends the program at once, so the test fails instead of
  // waiting for it.
  QTimer::singleShot(10000, QCoreApplication::instance(), [] { std::_Exit(4); });
  auto* poll = new QTimer(QCoreApplication::instance());
  QObject::connect(poll, &QTimer::timeout, [poll, path] {
    bool shown = false;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (dynamic_cast<frmStich*>(w) != nullptr && w->isVisible()) shown = true;
    if (!shown) return;
    poll->stop();
    std::vector<std::string> captions;
    QTimer reader;
    QObject::connect(&reader, &QTimer::timeout, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (box == nullptr || !box->isVisible()) return;
      reader.stop();
      for (QAbstractButton* b : box->buttons())
        if (b->isVisible()) captions.push_back(b->text().toStdString());
      for (QAbstractButton* b : box->buttons())
        if (box->buttonRole(b) == QMessageBox::RejectRole) b->click();
    });
    reader.start(10);
    const int answer = plat::messageBox("Weiter?", "Samplora", plat::MB_YESNOCANCEL | plat::MB_ICONQUESTION);
    std::sort(captions.begin(), captions.end());
    std::string text;
    for (const std::string& c : captions) text += c + "\n";
    norvalis::testing::writeFile(path, text);
    QCoreApplication::exit(answer == plat::IDCANCEL ? 0 : 3);
  });
  poll->start(10);
}

// Started by the test below in a process without an application: Main makes it.
TEST(SamploraMain, DISABLED_TheProgramAsksABox) {
  const char* path = std::getenv(kCaptionsFile);
  if (path == nullptr) GTEST_SKIP() << "started by TheBoxesOfTheProgramHaveGermanButtons";
  const std::string captions = path;
  // Main makes the application; once it runs, the question is queued on its own thread.
  std::thread watcher([captions] {
    while (QCoreApplication::instance() == nullptr || QCoreApplication::startingUp())
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    QMetaObject::invokeMethod(QCoreApplication::instance(), [captions] { askOnceTheWindowShows(captions); },
                              Qt::QueuedConnection);
  });
  char name[] = "samplora";
  char* argv[] = {name, nullptr};
  int argc = 1;
  const int result = Main(argc, argv);
  watcher.join();
  EXPECT_EQ(result, 0);
}

TEST(SamploraMain, TheBoxesOfTheProgramHaveGermanButtons) {
  norvalis::testing::TempDir folder;
  const std::string captions = folder / "captions.txt";
  pid_t child = 0;
  {
    const ScopedEnv captionsFile(kCaptionsFile, captions);
    child = startOwnTest("SamploraMain.DISABLED_TheProgramAsksABox", folder.path());
  }
  ASSERT_NE(child, 0);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
  EXPECT_EQ(norvalis::testing::readFile(captions), "&Ja\n&Nein\nAbbrechen\n");
}

}  // namespace
}  // namespace stich::app::testing
