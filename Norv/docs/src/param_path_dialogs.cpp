#include "param_path_dialogs.h"

#include "detail.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QStringList>
#include <functional>

#include "Ostrakit/zkFile.h"
#include "Ostrakit/zkPathDialog.h"
#include "docs/texts.h"
#include "platform/codepage.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "platform/qt/file_dialog.h"
#include "texts/texts.h"

namespace docs {

namespace {

using detail::lower;

std::string textOf(const procdb::VariantArray& V, size_t i) {
  return i < V.size() && V[i].vt() == VT_BSTR ? V[i].text() : std::string();
}

bool folderExists(const std::string& folder) { return zkFile().zkPathIsDirectory(folder); }

// "description|pattern|..." as Qt's name filters "description (pattern ...)".
QStringList nameFilters(const std::string& filter) {
  const QStringList parts = QString::fromStdString(filter).split('|');
  QStringList out;
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
    out << parts[i] + " (" + QString(parts[i + 1]).replace(';', ' ') + ")";
  return out;
}

// The note that refuses a path whose stored value (`stored`, its prefix with it) the workspace's
// Windows-1252 files cannot hold; empty when they hold it.
std::string unheldNote(const std::string& shown, const std::string& stored) {
  const plat::Cp1252Encoding encoded = plat::encodeCp1252(stored);
  return encoded.ok() ? std::string() : Text(kTxtPathNotHeld, {shown, encoded.unheld});
}

// A file dialog that refuses a file whose stored value the workspace cannot hold as it is chosen,
// with a note, and stays open for another choice; a folder is opened as always.
class HeldNameFileDialog : public QFileDialog {
 public:
  HeldNameFileDialog(QWidget* owner, std::function<std::string(const std::string&)> stored)
      : QFileDialog(owner), stored_(std::move(stored)) {}

  void accept() override {
    const QStringList files = selectedFiles();
    if (!files.isEmpty() && !QFileInfo(files.front()).isDir()) {
      const std::string chosen = files.front().toStdString();
      if (const std::string note = unheldNote(chosen, stored_(chosen)); !note.empty()) {
        plat::messageBox(note, windowTitle().toStdString(), plat::MB_OK | plat::MB_ICONEXCLAMATION);
        return;
      }
    }
    QFileDialog::accept();
  }

 private:
  std::function<std::string(const std::string&)> stored_;
};

}  // namespace

InitialPlace InitialFolder(const std::string& X, const std::string& P, const std::string& base,
                           const std::string& programFolder) {
  const zkFile file;
  const std::string x = lower(X), p = lower(P);
  if (x == p || x.find(p) == std::string::npos) return {base, {}};
  const std::string rest = X.substr(P.size());
  const std::string folder = file.GetPath(rest);
  InitialPlace place{{}, file.GetFile(rest)};
  const bool singleBackslash = !folder.empty() && folder[0] == '\\' && (folder.size() < 2 || folder[1] != '\\');
  if (!singleBackslash) {
    place.Folder = file.zkPathCombine(base, folder);
  } else if (const std::string below = file.zkPathCombine(base, "." + folder + "\\"); folderExists(below)) {
    place.Folder = below;
  } else if (const std::string inProgram = file.zkPathCombine(programFolder, "." + folder + "\\");
             folderExists(inProgram)) {
    place.Folder = inProgram;
  } else {
    place.Folder = file.zkPathAddBackslash(base);
  }
  return place;
}

int FilterIndex(const std::string& filter, const std::string& extension) {
  const std::string e = lower(extension);
  if (e.empty() || lower(filter).find(e) == std::string::npos) return 1;
  const QStringList parts = QString::fromStdString(filter).split('|');
  for (int column : {0, 1})
    for (qsizetype i = column; i < parts.size(); i += 2)
      if (lower(parts[i].toStdString()).find(e) != std::string::npos) return static_cast<int>(i / 2) + 1;
  return 1;
}

std::string RelativeToBase(const std::string& base, const std::string& path, bool folder) {
  const zkFile file;
  const std::string relative =
      file.zkPathRelativePathTo(file.zkPathAddBackslash(base), path, 16, folder ? 16 : 0);
  return relative.empty() ? path : relative;
}

void PathDialogs::FileDialog(bool save, const std::string& caption, procdb::VariantArray& V) {
  const std::string prefix = save ? "Wfile://" : "Rfile://";
  const std::string value = textOf(V, 1), filter = textOf(V, 2);
  const std::string base = ctx_.RelPathBase();
  std::string extension = zkFile().GetExtension(value);
  const std::string defaultExtension = extension.empty() ? textOf(V, 3) : extension;

  const auto stored = [&](const std::string& chosen) { return prefix + RelativeToBase(base, chosen, false); };
  HeldNameFileDialog dialog(ctx_.Owner, stored);
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  const QStringList filters = nameFilters(filter);
  dialog.setNameFilters(filters);
  const int index = FilterIndex(filter, extension);
  if (index <= filters.size()) dialog.selectNameFilter(filters[index - 1]);
  dialog.setWindowTitle(QString::fromStdString(
      caption.empty() ? texts::GetResString(save ? 12 : 11) : caption));
  const InitialPlace place = InitialFolder(value, prefix, base, ctx_.ProgramFolder);
  dialog.setDirectory(QString::fromStdString(plat::nativePath(place.Folder)));
  dialog.selectFile(QString::fromStdString(place.File));
  dialog.setDefaultSuffix(QString::fromStdString(defaultExtension));
  if (plat::qt::runFileDialog(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  const std::string chosen = dialog.selectedFiles().front().toStdString();
  if (chosen.empty()) return;
  if (V.size() < 2) V.resize(2);
  V[1] = procdb::Variant(stored(chosen));
}

void PathDialogs::FolderDialog(bool destination, const std::string& caption, procdb::VariantArray& V) {
  const std::string prefix = destination ? "Wpath://" : "Rpath://";
  const std::string base = ctx_.RelPathBase();
  zkPathDialog dialog;
  dialog.Caption(caption.empty() ? texts::GetResString(destination ? 2505 : 2504) : caption);
  dialog.MustExist = !destination;
  dialog.MakeDir = destination;
  dialog.InitDir(InitialFolder(textOf(V, 1), prefix, base, ctx_.ProgramFolder).Folder);
  dialog.SHOW();
  if (dialog.Path.empty()) return;
  // The folder chooser has no way to refuse a choice while open: a folder whose stored value the
  // workspace cannot hold is refused once chosen, with the note, and the parameter stays.
  const std::string value = prefix + RelativeToBase(base, dialog.Path, true);
  if (const std::string note = unheldNote(dialog.Path, value); !note.empty()) {
    plat::messageBox(note, dialog.Caption(), plat::MB_OK | plat::MB_ICONEXCLAMATION);
    return;
  }
  if (V.size() < 2) V.resize(2);
  V[1] = procdb::Variant(value);
}

}  // namespace docs
