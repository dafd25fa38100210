// The test driver's watchdogs: a modal window nobody closes fails the test that waits on it and is
// closed, so that the exec() returns and the test ends instead of holding its program for ever.
#include "platform/qt/testing/dialog_driver.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <functional>
#include <string>

#include "platform/qt/param_dialog.h"

namespace {

// Runs a dialog titled "Vergessen" that nobody closes, with `watch` set up on it; a fallback ends
// it with 42 after five seconds where no watchdog did. Gives the exec()'s answer and the failures
// the test would have had.
int runForgottenDialog(const std::function<void(QApplication&, QDialog&)>& watch,
                       ::testing::TestPartResultArray& failures) {
  auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
  EXPECT_NE(app, nullptr);
  if (app == nullptr) return -1;
  const ::testing::ScopedFakeTestPartResultReporter reporter(
      ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
  QDialog dialog;
  dialog.setWindowTitle("Vergessen");
  watch(*app, dialog);
  QTimer::singleShot(5000, &dialog, [&dialog] { dialog.done(42); });
  return dialog.exec();
}

void expectOneFailureNamingTheDialog(const ::testing::TestPartResultArray& failures) {
  ASSERT_EQ(failures.size(), 1);
  EXPECT_NE(std::string(failures.GetTestPartResult(0).message()).find("\"Vergessen\" was still open"),
            std::string::npos)
      << failures.GetTestPartResult(0).message();
}

TEST(DialogWatchdog, AModalWindowLeftOpenFailsTheRunningTestAndIsClosed) {
  const plat::qt::DialogSession session;  // an application for this test alone
  ::testing::TestPartResultArray failures;
  const int answer = runForgottenDialog(
      [](QApplication& app, QDialog&) { new plat::qt::testing::ModalWatchdog(app, 300); }, failures);
  EXPECT_EQ(answer, QDialog::Rejected);
  expectOneFailureNamingTheDialog(failures);
}

TEST(DialogWatchdog, ADialogATestActsOnFailsItWhenItStaysOpen) {
  const plat::qt::DialogSession session;
  ::testing::TestPartResultArray failures;
  const int answer = runForgottenDialog(
      [](QApplication&, QDialog& dialog) {
        QTimer::singleShot(0, &dialog, [&dialog] { plat::qt::testing::watchOpenDialog(&dialog, 300); });
      },
      failures);
  EXPECT_EQ(answer, QDialog::Rejected);
  expectOneFailureNamingTheDialog(failures);
}

}  // namespace
