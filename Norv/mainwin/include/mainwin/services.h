#pragma once
// The main program's small services that every window and class of the workbench calls: the
// numbered texts, the translation of forms, the stop watch, the kernel's error message, the data
// folder, the base folder of relative paths and the making of relative paths. All run on the
// program's one thread; none traps errors unless said.
#include <QString>
#include <cstdint>
#include <string>

class QFileDialog;
class QWidget;

namespace engine {
class KernelPort;
}

namespace mainwin {

// Application and sections of the program's settings store.
inline constexpr const char* kApp = "Norvalis2";
inline constexpr const char* kSectionMain = "Main";
inline constexpr const char* kSectionMessages = "Messages";

// The numbered text in the user's language (texts/texts.h); "" for a number without a text.
std::string GetResString(int32_t number);
QString ResText(int32_t number);

// Translates a form when it loads. Numbers are kept in the dynamic properties "Tag" and
// "ToolTipText" of the form and its widgets, and in the texts of menu actions:
//   the form      "Tag" read as a 16-bit number naming a text: the text becomes its title;
//   a QLabel      "Tag" numeric: its text;
//   a menu action text numeric (a QMenu: its title): the numbered text;
//   a zkBar       "Tag" numeric: its Caption, without the access-key marker "&" (the caption
//                 strip draws its text as it is);
//   tool bars, tab bars and item views (list and tree views) keep their texts;
//   any other     "Tag" numeric above 0 (rounded): its text (buttons, group boxes), then
//                 "ToolTipText" numeric above 0: its tool tip.
// A number without a text changes nothing, so the property keeps the number. Never raises.
void LocalizeForm(QWidget* form);

// With an empty label restarts the watch and returns 0; otherwise returns the milliseconds since
// the previous call (the clock's unsigned difference, so a clock passing 2^31 ms gives the true
// interval) and restarts the watch.
int32_t StopWatch(const std::string& label);

// Shows the kernel library's pending error text (taken from the port, which clears it), or
// `text` when none is pending; nothing when both are empty. Critical icon, OK, caption text 2500.
void ShowKernelError(engine::KernelPort& port, const std::string& text);

// The chosen file of a file dialog after it was shown ("" when none).
std::string GetDialogFileName(const QFileDialog& dialog);

// The common error report: text 2498 with "description, (number)" and "object::procedure",
// critical icon, OK, titled "Norvalis".
void ShowUnexpectedError(const std::string& description, int32_t number, const std::string& object,
                         const std::string& procedure);
// The same for the exception being handled (call inside a catch block).
void ShowUnexpectedError(const std::string& object, const std::string& procedure);

// The data folder, without a final separator: setting "DataPath" "0" (default) the program
// folder, "1" the setting "DataPathCustom". A setting that names no folder (another value, or an
// empty custom folder) gives the program folder and is stored as "0". When no file or folder of
// the path named exists, the program folder serves for this call and the setting is kept; the
// first call that misses a folder says so in a message box (exclamation, caption text 2501).
std::string GetDataPath(const std::string& programFolder);
// The base folder of relative paths in workspaces and parameters: setting "RelPathSave" "0"
// (default) the data folder as "DataPath" names it (not tested for existence), "1" the folder of
// the open workspace's file, any other value "". With "1", `workspaceFile` is the open workspace
// window's file; null when no workspace window is open raises automation error 91.
std::string GetRelPathBase(const std::string& programFolder, const std::string* workspaceFile);
// The path of `path` relative to the folder `base` ("./Projects/a.zkp", "../x"); `path` itself
// when the two have no common root. Attributes as the shell's relative-path function: 16 a
// folder, 0 a file.
std::string MakeRelativePath(const std::string& base, const std::string& path, int32_t baseAttributes,
                             int32_t pathAttributes);

// The help file for a locale: "HilforDe.chm" for German (Germany) exactly, else "HilforEn.chm".
std::string HelpFileOfLocale(const std::string& localeName);

}  // namespace mainwin
