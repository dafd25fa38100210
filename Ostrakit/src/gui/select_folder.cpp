// zkFile on the Qt side: the folder dialog that lets the user choose one folder.
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

#include "Ostrakit/zkFile.h"
#include "gui.h"
#include "platform/qt/file_dialog.h"

using namespace ostrakit;

namespace {

// The folder dialog's flags this dialog honours.
constexpr int32_t kNewDialogStyle = 0x40;      // folders can be made in the dialog
constexpr int32_t kNoNewFolderButton = 0x200;  // ... unless this one is set too
constexpr int32_t kIncludeFiles = 0x4000;      // files are shown beside the folders

}  // namespace

std::string zkFile::SelectFolder95(int32_t StartFolderID, QWidget* Owner, const std::string& stTitle,
                                   int32_t Flags) const {
  gui::requireApplication();
  QString start = QString::fromStdString(zkGetSpecialFolderPath(StartFolderID));
  if (start.isEmpty() || !QFileInfo(start).isDir()) start = QDir::homePath();
  QFileDialog dialog(Owner, QString::fromStdString(stTitle), start);
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setFileMode(QFileDialog::Directory);
  dialog.setOption(QFileDialog::ShowDirsOnly, (Flags & kIncludeFiles) == 0);
  dialog.setOption(QFileDialog::ReadOnly,
                   (Flags & kNewDialogStyle) == 0 || (Flags & kNoNewFolderButton) != 0);
  dialog.setWindowModality(Qt::ApplicationModal);
  if (plat::qt::runFileDialog(dialog) != QDialog::Accepted) return {};
  const QStringList chosen = dialog.selectedFiles();
  if (chosen.isEmpty()) return {};
  return QDir::cleanPath(chosen.front()).toStdString();
}
