// A file or folder dialog run through the shared runner keeps no memory from one round to the
// next: each fresh dialog draws its icons anew, and the pixmaps they were drawn at are dropped once
// it has closed. Every file and folder dialog of the programs is run this way; the table holds the
// kinds they make.
#include "platform/qt/file_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QTimer>
#include <cstddef>

#include "platform/qt/param_dialog.h"
#include "platform/qt/testing/dialog_driver.h"
#include "platform/qt/testing/heap_rounds.h"

namespace {

TEST(FileDialogRunner, ShowingAndClosingEachKindOfDialogKeepsNothingPerRound) {
  // An application for this test only: another test of the program asks for none before it.
  const plat::qt::DialogSession session;
  enum class Kind { OpenFile, SaveFile, Folder };
  const struct Case {
    const char* name;
    Kind kind;
  } cases[] = {{"a file to open", Kind::OpenFile},
               {"a file to save", Kind::SaveFile},
               {"a folder", Kind::Folder}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto round = [&] {
      QFileDialog dialog(nullptr, "Datei", QDir::tempPath());
      dialog.setOption(QFileDialog::DontUseNativeDialog);
      if (c.kind == Kind::OpenFile) dialog.setFileMode(QFileDialog::ExistingFile);
      if (c.kind == Kind::SaveFile) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
      }
      if (c.kind == Kind::Folder) {
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly);
      }
      // The dialog is drawn as the user sees it, with its icons, and closed.
      QTimer::singleShot(0, [] {
        auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        plat::qt::testing::watchOpenDialog(d);
        (void)d->grab();
        d->reject();
      });
      EXPECT_EQ(plat::qt::runFileDialog(dialog), QDialog::Rejected);
    };
    // The pixmaps of each dialog's icons kept some 16 kB a round; the stretch that grew least may
    // grow by 4 kB a round.
    const size_t kept = plat::qt::testing::leastBytesKeptPerRound(round);
    if (HasFatalFailure()) return;
    EXPECT_LT(kept, 4096u) << "bytes kept per round: " << kept;
  }
}

}  // namespace
