// zkPathDialog and its form: volume list, folder list, path field.
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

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

// The mount points of /proc/self/mountinfo with their file-system types, read without asking any
// of the file systems: a volume whose daemon does not answer would hold the caller up.
using MountTable = std::vector<std::pair<QString, QByteArray>>;

MountTable mountTable() {
  MountTable mounts;
  QFile table("/proc/self/mountinfo");
  if (!table.open(QIODevice::ReadOnly)) return mounts;
  // A mount point keeps blanks, tabs, line breaks and backslashes as three octal digits.
  const auto unescaped = [](const QByteArray& field) {
    QByteArray text;
    for (qsizetype i = 0; i < field.size(); ++i) {
      if (field[i] == '\\' && i + 3 < field.size()) {
        bool ok = false;
        const int code = field.mid(i + 1, 3).toInt(&ok, 8);
        if (ok) {
          text += static_cast<char>(code);
          i += 3;
          continue;
        }
      }
      text += field[i];
    }
    return QString::fromLocal8Bit(text);
  };
  for (const QByteArray& line : table.readAll().split('\n')) {
    const QList<QByteArray> fields = line.split(' ');
    const qsizetype dash = fields.indexOf("-");
    if (fields.size() < 5 || dash < 5 || dash + 1 >= fields.size()) continue;
    mounts.emplace_back(unescaped(fields[4]), fields[dash + 1]);
  }
  return mounts;
}

// Whether a mount is one of the system's own pseudo file systems, never offered as a volume.
bool systemMount(const QString& root, const QByteArray& type) {
  for (const char* folder : {"/dev", "/proc", "/sys", "/var/run", "/var/lock"})
    if (root == folder || root.startsWith(QString(folder) + '/')) return true;
  return type == "rootfs";
}

// Whether each volume answers: statfs asked on a thread of its own, waited for a short time only.
// A volume whose answer has not come is not ready, and is not asked again until that answer has
// come, so a volume that never answers holds up only the first question, and no thread is left
// per question. The answers outlive the caller: the thread keeps its own.
class VolumeAnswers {
 public:
  static VolumeAnswers& instance() {
    static VolumeAnswers* answers = new VolumeAnswers;  // never destroyed: a thread may still answer
    return *answers;
  }

  // The roots among `roots` that answered within `wait` as volumes with room (a file system that
  // counts no blocks holds no files of the user's).
  QStringList ready(const QStringList& roots, std::chrono::milliseconds wait) {
    std::vector<std::pair<QString, std::shared_ptr<Question>>> asked;
    {
      std::lock_guard lock(mutex_);
      for (const QString& root : roots) {
        std::shared_ptr<Question>& q = questions_[root];
        if (q && !q->answered) continue;  // still silent since it was last asked
        q = std::make_shared<Question>();
        std::thread([q, path = root.toLocal8Bit()] {
          struct statfs fs {};
          const bool room = ::statfs(path.constData(), &fs) == 0 && fs.f_blocks > 0;
          std::lock_guard lock(instance().mutex_);
          q->room = room;
          q->answered = true;
          instance().answer_.notify_all();
        }).detach();
        asked.emplace_back(root, q);
      }
    }
    QStringList result;
    std::unique_lock lock(mutex_);
    answer_.wait_for(lock, wait, [&] {
      return std::all_of(asked.begin(), asked.end(), [](const auto& a) { return a.second->answered; });
    });
    for (const auto& [root, q] : asked)
      if (q->answered && q->room) result.push_back(root);
    return result;
  }

  // Whether the volume was asked and has not answered yet.
  bool silent(const QString& root) {
    std::lock_guard lock(mutex_);
    const auto found = questions_.find(root);
    return found != questions_.end() && !found->second->answered;
  }

 private:
  struct Question {
    bool answered = false;
    bool room = false;
  };
  std::mutex mutex_;
  std::condition_variable answer_;
  std::map<QString, std::shared_ptr<Question>> questions_;
};

// How long the dialog waits for the volumes' answers: a volume answers in microseconds, or not.
constexpr std::chrono::milliseconds kVolumeWait{250};

// The roots of the mounted volumes of the table that answer, "/" first.
QStringList volumes(const MountTable& mounts) {
  QStringList roots;
  for (const auto& [root, type] : mounts)
    if (root != "/" && !systemMount(root, type) && !roots.contains(root)) roots.push_back(root);
  roots = VolumeAnswers::instance().ready(roots, kVolumeWait);
  std::sort(roots.begin(), roots.end());
  roots.push_front("/");
  return roots;
}

// The mount of the table that holds the path when it has not answered: the longest mount point
// that begins the path; empty when that volume answers.
QString silentVolumeOf(const QString& path, const MountTable& mounts) {
  QString best;
  for (const auto& [root, type] : mounts)
    if ((path == root || path.startsWith(AddDirSep(root))) && root.size() > best.size()) best = root;
  return !best.isEmpty() && VolumeAnswers::instance().silent(best) ? best : QString();
}

// The volume among `roots` that holds the path: the longest root that begins it.
QString volumeOf(const QString& path, const QStringList& roots) {
  QString best = "/";
  for (const QString& root : roots)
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
    // Every volume is asked once, before any path on one of them is looked at: a start folder on
    // a volume that does not answer is passed over. The form keeps the mount table and the roots
    // that answered for as long as it is shown, so that no later look at a path waits again.
    mounts_ = mountTable();
    roots_ = volumes(mounts_);
    QString init = normalized(QString::fromStdString(s.initDir));
    const QString absolute = init.isEmpty() ? QString() : QDir::cleanPath(QDir::current().absoluteFilePath(init));
    const bool answers = absolute.isEmpty() || silentVolumeOf(absolute, mounts_).isEmpty();
    QString folder;
    if (answers && QFileInfo(init).isDir()) folder = QFileInfo(init).absoluteFilePath();
    else if (answers && !init.isEmpty() && QFileInfo(volumeOf(absolute, roots_)).isDir())
      folder = volumeOf(absolute, roots_);
    else
      folder = volumeOf(QCoreApplication::applicationDirPath(), roots_);
    fillList(folder);
    txtPath_->setText(mustExist ? QString::fromStdString(s.listFolder) : init);
    drives_->clear();
    drives_->addItems(roots_);
    drives_->setCurrentText(volumeOf(QString::fromStdString(s.listFolder), roots_));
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
      drives_->setCurrentText(volumeOf(folder, roots_));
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
      if (volumeOf(folder, roots_) != drive) setListFolder(drive);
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
        root = volumeOf(pathOrDrive, roots_);
      }
      // A volume that has not answered is not asked again: the check would wait for it.
      const QString silent = IsUNCName(pathOrDrive) ? QString() : silentVolumeOf(pathOrDrive, mounts_);
      if (!silent.isEmpty()) {
        root = silent;
        errno = ETIMEDOUT;
      } else if (!root.isEmpty() && ::access(root.toLocal8Bit().constData(), R_OK | X_OK) == 0) {
        return true;
      }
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
    bool ok = !p.isEmpty() && p.contains('/');
    if (ok) {
      // The system takes a path up to its first NUL: so does the folder checked and made here.
      full = QString::fromStdString(
          StripTerminator(QDir::cleanPath(QDir::current().absoluteFilePath(p)).toStdString()));
      // The volume first: a file on a volume that does not answer is not looked for.
      ok = CheckDrive(full) && !FileExists(p);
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
  MountTable mounts_;  // the mount table as the form was loaded
  QStringList roots_;  // the volumes that answered then, the ones the volume list offers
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
