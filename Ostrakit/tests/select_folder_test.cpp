// The folder dialog of zkFile, driven on the open dialog.
#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <filesystem>

#include "Ostrakit/zkFile.h"
#include "gui_support.h"
#include "platform/qt/testing/heap_rounds.h"
#include "test_support.h"

namespace {

using namespace ostrakit;
namespace ot = ostrakit::testing;
using plat::qt::testing::whenOpen;

// The dialog's own button of the role (Open is the button that chooses the folder).
void press(QDialog* d, QDialogButtonBox::StandardButton which) {
  auto* box = d->findChild<QDialogButtonBox*>("buttonBox");
  ASSERT_NE(box, nullptr);
  ASSERT_NE(box->button(which), nullptr);
  box->button(which)->click();
}

TEST(SelectFolder, OpensInTheStartFolderAndGivesTheChosenFolderOrNothing) {
  ot::app();
  ot::TempDir home;
  std::filesystem::create_directories(home / "Desktop/Bilder");
  norvalis::testing::ScopedEnv env("HOME", home.path());
  QWidget owner;
  zkFile f;

  whenOpen([&](QDialog* d) {
    auto* dialog = qobject_cast<QFileDialog*>(d);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), "Ordner wählen");
    EXPECT_EQ(dialog->parentWidget(), &owner);
    EXPECT_EQ(dialog->directory().absolutePath().toStdString(), home / "Desktop");
    EXPECT_TRUE(dialog->testOption(QFileDialog::ShowDirsOnly));
    EXPECT_TRUE(dialog->testOption(QFileDialog::ReadOnly)) << "no new folders without the new style";
    auto* name = d->findChild<QLineEdit*>("fileNameEdit");
    ASSERT_NE(name, nullptr);
    name->setText(QString::fromStdString(home / "Desktop/Bilder"));
    press(d, QDialogButtonBox::Open);
  });
  EXPECT_EQ(f.SelectFolder95(zkCSIDL_DESKTOP, &owner, "Ordner wählen", 1), home / "Desktop/Bilder");

  // An id without a folder here opens in the home folder; Cancel gives the empty text.
  whenOpen([&](QDialog* d) {
    auto* dialog = qobject_cast<QFileDialog*>(d);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->directory().absolutePath().toStdString(), home.path());
    EXPECT_FALSE(dialog->testOption(QFileDialog::ReadOnly)) << "the new style makes folders";
    EXPECT_FALSE(dialog->testOption(QFileDialog::ShowDirsOnly)) << "files are shown when asked";
    press(d, QDialogButtonBox::Cancel);
  });
  EXPECT_EQ(f.SelectFolder95(zkCSIDL_NETWORK, nullptr, "", 0x40 | 0x4000), "");
}

// Each fresh folder dialog draws its icons anew; what they were drawn at is dropped once it has
// closed, where each dialog kept some 16 kB in Qt's pixmap cache.
TEST(SelectFolder, ShowingAndCancellingTheDialogKeepsNothingPerRound) {
  ot::app();
  ot::TempDir home;
  norvalis::testing::ScopedEnv env("HOME", home.path());
  const zkFile f;
  const size_t kept = plat::qt::testing::leastBytesKeptPerRound([&] {
    whenOpen([](QDialog* d) {
      (void)d->grab();
      press(d, QDialogButtonBox::Cancel);
    });
    EXPECT_EQ(f.SelectFolder95(zkCSIDL_DESKTOP, nullptr, "Ordner", 0x40), "");
  });
  if (HasFatalFailure()) return;
  EXPECT_LT(kept, 4096u) << "bytes kept per round: " << kept;
}

}  // namespace
