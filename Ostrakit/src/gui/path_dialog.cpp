// zkPathDialog and its form: volume list, folder list, path field.
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStorageInfo>
#include <QStyle>
#include <cerrno>
#include <cmath>
#include <filesystem>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

#include "Ostrakit/zkCommon.h"
#include "Ostrakit/zkForm.h"
#include "Ostrakit/zkPathDialog.h"
#include "gui.h"
#include "platform/messagebox.h"
#include "platform/qt/param_dialog.h"

using namespace ostrakit;

namespace {

// What the library's one form keeps between calls (its widgets are made when shown).
struct FormState {
  std::string caption = "Zielverzeichnis";
  std::string initDir;
  std::string listFolder;  // the folder the folder list shows
  std::string lastDrive;   // the last volume that CheckDrive accepted
  int32_t language = 0;
};

FormState& state() {
  static FormState s;
  return s;
}

QString lang(int32_t number) { return QString::fromStdString(MCommon::GetLangStr(number)); }

QString normalized(const QString& path) { return QString(path).replace('\\', '/'); }

// The path with "/" added at its end when it has none.
QString AddDirSep(QString path) {
  if (!path.endsWith('/')) path += '/';
  return path;
}

// The text without blanks at its ends and, when it is enclosed in double quotes, without them.
QString strUnQuoteString(const QString& text) {
  QString t = text.trimmed();
  if (t.size() >= 2 && t.front() == '"' && t.back() == '"') return t.mid(1, t.size() - 2);
  return t;
}

// Whether the path (unquoted, one trailing separator removed) names a file that can be read.
bool FileExists(const QString& path) {
  QString p = strUnQuoteString(path);
  if (p.endsWith('/') || p.endsWith('\\')) p.chop(1);
  QFileInfo info(normalized(p));
  return info.isFile() && info.isReadable();
}

// Whether the folder exists.
bool DirExists(const QString& folder) { return QFileInfo(AddDirSep(normalized(folder))).isDir(); }

// Numbered text `number` with every placeholder of `pairs` replaced (placeholders compared
// without regard to case) by its value.
QString ResolveResString(int32_t number, std::initializer_list<std::pair<QString, QString>> pairs) {
  QString text = lang(number);
  for (const auto& [placeholder, value] : pairs) text.replace(placeholder, value, Qt::CaseInsensitive);
  return text;
}

std::string currentFolder() {
  std::error_code ec;
  auto p = std::filesystem::current_path(ec);
  return ec ? std::string() : p.string();
}

// The roots of the mounted volumes, "/" first.
QStringList volumes() {
  QStringList roots{"/"};
  for (const QStorageInfo& v : QStorageInfo::mountedVolumes())
    if (v.isValid() && v.isReady() && !roots.contains(v.rootPath())) roots.push_back(v.rootPath());
  std::sort(roots.begin() + 1, roots.end());
  return roots;
}

// The volume that holds the path: the longest root that begins it.
QString volumeOf(const QString& path) {
  QString best = "/";
  for (const QString& root : volumes())
    if ((path == root || path.startsWith(AddDirSep(root))) && root.size() > best.size()) best = root;
  return best;
}

bool IsUNCName(const QString& path) {
  return path.size() >= 2 && (path[0] == '\\' || path[0] == '/') && (path[1] == '\\' || path[1] == '/');
}

bool isSeparator(QChar c) { return c == '/' || c == '\\'; }

int dialogUnits(int twips, bool horizontal) {
  float tpp = horizontal ? gui::twipsPerPixelX() : gui::twipsPerPixelY();
  return static_cast<int>(std::lround(twips / tpp));
}

class frmCfgPath : public QDialog {
 public:
  frmCfgPath() {
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    auto place = [](QWidget* w, int l, int t, int wd, int h) {
      w->setGeometry(dialogUnits(l, true), dialogUnits(t, false), dialogUnits(wd, true),
                     dialogUnits(h, false));
    };
    setFixedSize(dialogUnits(5364, true), dialogUnits(5064, false));
    QFont bold = font();
    bold.setBold(true);
    setFont(bold);
    QFont plain = font();
    plain.setBold(false);

    lblPrompt = new QLabel("Bitte geben Sie ein Verzeichnis ein oder wählen Sie eins aus.", this);
    lblPrompt->setObjectName("lblPrompt");
    lblPrompt->setWordWrap(true);
    place(lblPrompt, 204, 204, 5364 - 2 * 204, 384);
    auto* lblPath = new QLabel("Pfad:", this);
    place(lblPath, 210, 600, 375, 195);
    lblPath->adjustSize();
    txtPath_ = new QLineEdit(this);
    txtPath_->setObjectName("txtPath");
    txtPath_->setMaxLength(240);
    place(txtPath_, 204, 840, 4935, 288);
    auto* lblDirs = new QLabel("Verzeichnisse:", this);
    place(lblDirs, 210, 1320, 1020, 195);
    lblDirs->adjustSize();
    dirs_ = new QListWidget(this);
    dirs_->setObjectName("dirDirs");
    place(dirs_, 204, 1560, 3510, 2565);
    ok_ = new QPushButton("OK", this);
    ok_->setObjectName("cmdOK");
    ok_->setDefault(true);
    place(ok_, 4014, 1560, 1125, 345);
    auto* cancel = new QPushButton("Abbrechen", this);
    cancel->setObjectName("cmdCancel");
    place(cancel, 4014, 2040, 1125, 345);
    auto* lblDrives = new QLabel("Laufwerke:", this);
    place(lblDrives, 240, 4320, 795, 195);
    lblDrives->adjustSize();
    drives_ = new QComboBox(this);
    drives_->setObjectName("drvDrives");
    place(drives_, 240, 4560, 3510, 315);
    for (QWidget* w : {static_cast<QWidget*>(txtPath_), static_cast<QWidget*>(dirs_),
                       static_cast<QWidget*>(ok_), static_cast<QWidget*>(cancel),
                       static_cast<QWidget*>(drives_)})
      w->setFont(plain);

    connect(ok_, &QPushButton::clicked, this, [this] { onOk(); });
    connect(cancel, &QPushButton::clicked, this, [this] { reject(); });
    connect(dirs_, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
      setListFolder(item->data(Qt::UserRole).toString());
    });
    connect(drives_, &QComboBox::activated, this, [this] { onDriveChange(); });
  }

  // The steps of loading the form: the lists show the start folder, the field its text.
  void load() {
    FormState& s = state();
    QString init = normalized(QString::fromStdString(s.initDir));
    QString folder;
    if (QFileInfo(init).isDir()) folder = QFileInfo(init).absoluteFilePath();
    else if (!init.isEmpty() && QFileInfo(volumeOf(QDir::cleanPath(QDir::current().absoluteFilePath(init)))).isDir())
      folder = volumeOf(QDir::cleanPath(QDir::current().absoluteFilePath(init)));
    else
      folder = volumeOf(QCoreApplication::applicationDirPath());
    fillList(folder);
    txtPath_->setText(mustExist ? QString::fromStdString(s.listFolder) : init);
    drives_->clear();
    drives_->addItems(volumes());
    drives_->setCurrentText(volumeOf(QString::fromStdString(s.listFolder)));
    onDriveChange();
    double middle = 0;
    zkForm().CenterFormToScreen(this, middle);
    txtPath_->selectAll();
  }

  bool mustExist = false;
  bool makeDir = false;
  QString path;

 private:
  void fillList(const QString& folder) {
    state().listFolder = folder.toStdString();
    dirs_->clear();
    QStringList parts = folder.split('/', Qt::SkipEmptyParts);
    QString at = "/";
    auto add = [this](const QString& text, const QString& full, int depth, bool open) {
      auto* item = new QListWidgetItem(style()->standardIcon(open ? QStyle::SP_DirOpenIcon
                                                                  : QStyle::SP_DirClosedIcon),
                                       QString(depth * 2, ' ') + text, dirs_);
      item->setData(Qt::UserRole, full);
    };
    add("/", "/", 0, true);
    int depth = 1;
    for (const QString& p : parts) {
      at = AddDirSep(at) + p;
      add(p, at, depth++, true);
    }
    dirs_->setCurrentRow(dirs_->count() - 1);
    QDir dir(folder);
    for (const QString& sub : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase))
      add(sub, AddDirSep(folder) + sub, depth, false);
  }

  // The folder list changed: the process follows it, the field and the volume list show it.
  void setListFolder(const QString& folder) {
    if (inDirChange_) return;
    inDirChange_ = true;
    if (::chdir(folder.toLocal8Bit().constData()) == 0) {
      fillList(folder);
      txtPath_->setText(folder);
      drives_->setCurrentText(volumeOf(folder));
    }
    inDirChange_ = false;
  }

  void onDriveChange() {
    if (inDriveChange_) return;
    inDriveChange_ = true;
    QString drive = drives_->currentText();
    if (CheckDrive(drive)) {
      state().lastDrive = drive.toStdString();
      QString folder = QString::fromStdString(state().listFolder);
      if (volumeOf(folder) != drive) setListFolder(drive);
    } else {
      drives_->setCurrentText(QString::fromStdString(state().lastDrive));
    }
    inDriveChange_ = false;
  }

  // Whether the volume (or network path) can be read; asks Retry / Cancel until it can.
  bool CheckDrive(const QString& pathOrDrive) {
    for (;;) {
      // A network path is checked by its share, a local one by its volume.
      QString root;
      if (IsUNCName(pathOrDrive)) {
        std::optional<std::string> share = GetUNCShareName(pathOrDrive.toStdString());
        errno = ENOENT;
        if (share) root = QString::fromStdString(*share);
      } else {
        root = volumeOf(pathOrDrive);
      }
      if (!root.isEmpty() && ::access(root.toLocal8Bit().constData(), R_OK | X_OK) == 0) return true;
      QString text = QString::fromStdString(MErrors::WindowsErrorText(MErrors::errnoToWindowsError(errno))) + "\n\n";
      if (IsUNCName(pathOrDrive))
        text += ResolveResString(2051, {{"|1", pathOrDrive}}) + "\n\n" + lang(2071);
      else
        text += lang(2061) + root + "\n\n" + lang(2081);
      if (plat::messageBox(text.toStdString(), state().caption,
                           plat::MB_RETRYCANCEL | plat::MB_ICONWARNING) != plat::IDRETRY)
        return false;
    }
  }

  // The folder the typed text names, ending in "/", or "" after a warning.
  QString ResolveDir(const QString& typed) {
    QString message;
    QString p = normalized(typed.trimmed());
    QString full;
    bool ok = !p.isEmpty() && !FileExists(p) && p.contains('/');
    if (ok) {
      // The system takes a path up to its first NUL: so does the folder checked and made here.
      full = QString::fromStdString(
          StripTerminator(QDir::cleanPath(QDir::current().absoluteFilePath(p)).toStdString()));
      ok = CheckDrive(full);
    }
    if (ok) {
      full = AddDirSep(full);
      if (mustExist && !QFileInfo(full).isDir()) {
        message = lang(2021) + "\n\n";
        ok = false;
      }
    }
    if (ok) return full;
    message += lang(2031) + "\n\n" + typed + "\n\n" + lang(2041);
    plat::messageBox(message.toStdString(), state().caption, plat::MB_OKCANCEL | plat::MB_ICONWARNING);
    return {};
  }

  void onOk() {
    QString folder = ResolveDir(txtPath_->text());
    if (folder.isEmpty()) {
      txtPath_->setFocus();
      return;
    }
    if (!DirExists(folder)) {
      if (!makeDir) {
        plat::messageBox((lang(2021) + "\n\n" + folder).toStdString(), state().caption,
                         plat::MB_OK | plat::MB_ICONWARNING);
        txtPath_->setFocus();
        return;
      }
      QString question = lang(1801) + "\n\n" + folder + "\n\n" + lang(1901);
      if (plat::messageBox(question.toStdString(), state().caption,
                           plat::MB_YESNO | plat::MB_ICONQUESTION) != plat::IDYES) {
        txtPath_->setFocus();
        return;
      }
      if (::mkdir(folder.toLocal8Bit().constData(), 0777) != 0) {
        std::string why = MErrors::WindowsErrorText(MErrors::errnoToWindowsError(errno));
        plat::messageBox(why + "\n\n" + folder.toStdString(), state().caption,
                         plat::MB_OK | plat::MB_ICONEXCLAMATION);
        txtPath_->setFocus();
        return;
      }
    }
    path = folder;
    accept();
  }

  QLabel* lblPrompt;
  QLineEdit* txtPath_;
  QListWidget* dirs_;
  QPushButton* ok_;
  QComboBox* drives_;
  bool inDirChange_ = false;
  bool inDriveChange_ = false;
};

}  // namespace

std::string ostrakit::StripTerminator(const std::string& text) { return text.substr(0, text.find('\0')); }

std::optional<std::string> ostrakit::GetUNCShareName(const std::string& path) {
  const QString p = QString::fromStdString(path);
  if (!IsUNCName(p)) return std::nullopt;
  qsizetype server = -1;
  for (qsizetype i = 2; i < p.size() && server < 0; ++i)
    if (isSeparator(p[i])) server = i;
  if (server < 0) return std::nullopt;
  for (qsizetype i = server + 1; i < p.size(); ++i)
    if (isSeparator(p[i])) return p.left(i).toStdString();
  return path;
}

void zkPathDialog::SHOW() {
  plat::qt::DialogSession session;
  const std::string keep = currentFolder();
  {
    frmCfgPath form;
    form.setWindowTitle(QString::fromStdString(state().caption));
    form.mustExist = MustExist;
    form.makeDir = MakeDir;
    form.path = QString::fromStdString(Path);
    form.load();
    if (form.exec() == QDialog::Accepted) Path = form.path.toStdString();
  }
  if (!keep.empty() && ::chdir(keep.c_str()) != 0) {
    // The caller's folder is gone; the process stays where the dialog left it.
  }
}

std::string zkPathDialog::Caption() const { return state().caption; }
void zkPathDialog::Caption(const std::string& caption) { state().caption = caption; }
std::string zkPathDialog::InitDir() const { return state().initDir; }
void zkPathDialog::InitDir(const std::string& folder) { state().initDir = folder; }
int32_t zkPathDialog::Language() const { return state().language; }
void zkPathDialog::Language(int32_t language) { state().language = language; }
