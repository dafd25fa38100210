#include "mainwin/workspace_list.h"

#include <filesystem>

#include "Ostrakit/zkFile.h"
#include "Ostrakit/zkIniFile.h"
#include "platform/automation_error.h"
#include "platform/codepage.h"
#include "platform/paths.h"

namespace mainwin {

namespace {

// A path of the list resolved against the program folder (not tested for existence).
std::string resolve(const std::string& path, const std::string& programFolder) {
  std::string native = plat::nativePath(path);
  if (!native.empty() && native.front() == '/' && !path.starts_with("\\\\") && path.front() == '\\')
    native = "." + native;
  const std::filesystem::path p(native);
  if (p.is_absolute()) return p.lexically_normal().string();
  return (std::filesystem::path(programFolder) / p).lexically_normal().string();
}

}  // namespace

void zkWorkspaceList::Load(const std::string& sFileName, const std::string& programFolder) {
  zkIniFile ini;
  ini.Load2(sFileName, true, false);

  // The log of an earlier list is closed whatever this one names: a list without "Logfile" runs
  // without a log, and never writes into the log of the list loaded before it.
  const std::string logFile = ini["Common"]["Logfile"].Value();
  if (TextStream.is_open()) TextStream.close();
  logPath_.clear();
  if (!logFile.empty()) {
    logPath_ = resolve(logFile, programFolder);
    TextStream.clear();
    TextStream.open(logPath_, std::ios::binary | std::ios::trunc);
    if (!TextStream) throw plat::AutomationError(75, "zkWorkspaceList", "Fehler beim Zugriff auf Pfad/Datei: " + logPath_);
  }

  files_.clear();
  const zkFile file;
  for (const zkIniParameter& p : ini["Files"].Parameter()) {
    Entry e{file.zkDir(p.Name, programFolder), p.Name};
    bool known = false;
    for (const Entry& f : files_)
      known = known || (e.Missing() ? f.Missing() && f.Written == e.Written : f.Path == e.Path);
    if (!known) files_.push_back(std::move(e));
  }
  enabled_ = !files_.empty();
}

void zkWorkspaceList::Add2LogFile(const std::string& sStr) {
  if (!enabled_ || !TextStream.is_open()) return;
  // The log is for reading only: a character the code page lacks shows as '?' rather than
  // leaving the protocol line out.
  const std::string bytes = plat::cp1252ForDisplay(sStr);
  TextStream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  TextStream.flush();
  TextStream.clear();
}

}  // namespace mainwin
