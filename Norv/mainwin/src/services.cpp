#include "mainwin/services.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QRegularExpression>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QVariant>
#include <QWidget>
#include <cmath>
#include <optional>
#include <set>

#include "Ostrakit/zkCommon.h"
#include "Ostrakit/zkFile.h"
#include "Steuflor/zkBar.h"
#include "engine/unexpected_error.h"
#include "kernel_client/kernel_port.h"
#include "mainwin/own_texts.h"
#include "platform/automation_error.h"
#include "platform/messagebox.h"
#include "platform/messages.h"
#include "platform/paths.h"
#include "texts/texts.h"

namespace mainwin {

std::string GetResString(int32_t number) { return texts::GetResString(number); }
QString ResText(int32_t number) { return QString::fromStdString(texts::GetResString(number)); }

namespace {

// A property text read as a number, rounded to a 32-bit integer; none when it is no number.
std::optional<int32_t> numberOf(const QVariant& value) {
  if (!value.isValid()) return std::nullopt;
  bool ok = false;
  const double d = value.toString().trimmed().toDouble(&ok);
  if (!ok || !std::isfinite(d) || std::fabs(d) > 2147483647.0) return std::nullopt;
  return static_cast<int32_t>(std::nearbyint(d));
}

// The numbered text, when the number has one.
std::optional<QString> textOf(std::optional<int32_t> number) {
  if (!number || !texts::HasText(*number)) return std::nullopt;
  return ResText(*number);
}

// Tool bars, tab bars and item views keep their texts, and so does everything inside them.
bool keepsItsTexts(const QObject* o) {
  return qobject_cast<const QToolBar*>(o) || qobject_cast<const QTabBar*>(o) ||
         qobject_cast<const QTabWidget*>(o) || qobject_cast<const QAbstractItemView*>(o);
}

void localizeControl(QObject* control) {
  if (auto* action = qobject_cast<QAction*>(control)) {
    if (action->isSeparator()) return;
    if (auto text = textOf(numberOf(action->text()))) action->setText(*text);
    return;
  }
  if (auto* menu = qobject_cast<QMenu*>(control)) {
    if (auto text = textOf(numberOf(menu->title()))) menu->setTitle(*text);
    return;
  }
  auto* widget = qobject_cast<QWidget*>(control);
  if (widget == nullptr) return;
  const QVariant tag = widget->property("Tag");
  if (auto* label = qobject_cast<QLabel*>(widget)) {
    if (auto text = textOf(numberOf(tag))) label->setText(*text);
    return;
  }
  if (auto* bar = dynamic_cast<zkBar*>(widget)) {
    // The caption strip draws its text as it is and has no access key: the marker goes.
    if (auto text = textOf(numberOf(tag))) bar->Caption(QString(*text).remove(QRegularExpression("&(?!&)")).toStdString());
    return;
  }
  const std::optional<int32_t> n = numberOf(tag);
  if (n && *n > 0) {
    if (auto text = textOf(n)) {
      if (auto* button = qobject_cast<QAbstractButton*>(widget)) button->setText(*text);
      else if (auto* group = qobject_cast<QGroupBox*>(widget)) group->setTitle(*text);
    }
  }
  const std::optional<int32_t> tip = numberOf(widget->property("ToolTipText"));
  if (tip && *tip > 0) {
    if (auto text = textOf(tip)) widget->setToolTip(*text);
  }
}

void localizeTree(QObject* parent) {
  for (QObject* child : parent->children()) {
    if (keepsItsTexts(child)) continue;
    localizeControl(child);
    localizeTree(child);
  }
}

}  // namespace

void LocalizeForm(QWidget* form) {
  if (form == nullptr) return;
  const std::optional<int32_t> tag = numberOf(form->property("Tag"));
  if (tag && *tag >= -32768 && *tag <= 32767) {
    if (auto text = textOf(tag); text && !text->isEmpty()) form->setWindowTitle(*text);
  }
  localizeTree(form);
}

int32_t StopWatch(const std::string& label) {
  static uint32_t last = 0;
  const uint32_t now = plat::timeGetTime();
  const uint32_t elapsed = now - last;
  last = now;
  return label.empty() ? 0 : static_cast<int32_t>(elapsed);
}

void ShowKernelError(engine::KernelPort& port, const std::string& text) {
  std::string shown;
  if (!port.takeError(shown) || shown.empty()) shown = text;
  if (shown.empty()) return;
  plat::messageBox(shown, GetResString(2500), plat::MB_OK | plat::MB_ICONERROR);
}

std::string GetDialogFileName(const QFileDialog& dialog) {
  const QStringList files = dialog.selectedFiles();
  return files.isEmpty() ? std::string() : files.first().toStdString();
}

void ShowUnexpectedError(const std::string& description, int32_t number, const std::string& object,
                         const std::string& procedure) {
  engine::ShowUnexpectedError(description, number, object + "::" + procedure);
}

void ShowUnexpectedError(const std::string& object, const std::string& procedure) {
  const engine::ErrorInfo e = engine::CurrentError();
  ShowUnexpectedError(e.description, e.number, object, procedure);
}

namespace {

std::string dataFolderSetting(const std::string& programFolder) {
  const zkCommon common;
  const std::string mode = common.ReadKey(kApp, "DataPath", "0");
  if (mode == "0") return programFolder;
  if (mode == "1") return zkFile().zkPathRemoveBackslash(common.ReadKey(kApp, "DataPathCustom", ""));
  return {};
}

}  // namespace

std::string GetDataPath(const std::string& programFolder) {
  const std::string named = dataFolderSetting(programFolder);
  if (named.empty()) {
    // A setting that names no folder at all is put right for good.
    zkCommon().WriteKey(kApp, "DataPath", "0");
    return zkFile().zkPathRemoveBackslash(programFolder);
  }
  if (plat::GetFileAttributes(plat::nativePath(named)) != plat::INVALID_FILE_ATTRIBUTES)
    return zkFile().zkPathRemoveBackslash(named);
  // A folder that is not there now (a drive not yet mounted) keeps the setting, so that a later
  // use finds it once it is back; meanwhile the program folder serves, and the first use that
  // misses the folder says so.
  static std::set<std::string> told;
  if (named != programFolder && told.insert(named).second)
    plat::messageBox(OwnText(kTxtDataFolderMissing, {named, zkFile().zkPathRemoveBackslash(programFolder)}),
                     GetResString(2501), plat::MB_OK | plat::MB_ICONEXCLAMATION);
  return zkFile().zkPathRemoveBackslash(programFolder);
}

std::string GetRelPathBase(const std::string& programFolder, const std::string* workspaceFile) {
  const std::string mode = zkCommon().ReadKey(kApp, "RelPathSave", "0");
  if (mode == "0") return dataFolderSetting(programFolder);
  if (mode == "1") {
    if (workspaceFile == nullptr)
      throw plat::AutomationError(91, "Norvalis", "Objektvariable nicht festgelegt");
    return zkFile().zkPathRemoveFileSpec(*workspaceFile);
  }
  return {};
}

std::string MakeRelativePath(const std::string& base, const std::string& path, int32_t baseAttributes,
                             int32_t pathAttributes) {
  const zkFile file;
  const std::string relative =
      file.zkPathRelativePathTo(file.zkPathAddBackslash(base), path, baseAttributes, pathAttributes);
  return relative.empty() ? path : relative;
}

std::string HelpFileOfLocale(const std::string& localeName) {
  const std::string name = localeName.substr(0, localeName.find_first_of(".@"));
  return name == "de_DE" ? "HilforDe.chm" : "HilforEn.chm";
}

}  // namespace mainwin
