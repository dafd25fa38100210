#pragma once
// zkWorkspaceList: a list of workspaces that the File menu opens and runs one after the other,
// read from a list file (".zkl"), with the log file into which the runs' protocols are copied.
//
// The list file is an ini-like text read as a hierarchical ini file with comments hidden:
//   ; a comment
//   [Common]
//   Logfile=Lauf.log            the log, absolute or relative to the program folder
//   [Files]
//   Projects\eins.zkp           one workspace per line, absolute or relative to the program folder
//   D:\Arbeit\zwei.zkp
// A path that begins with a single backslash counts as relative too. Each workspace appears once,
// in file order. A listed workspace that does not exist stays in the list as a missing entry with
// the path as written, so that the run can report it and pass over it.
//
// The log is plain text in the Windows code page, written as the texts come (each carries its own
// CR LF); it is emptied when the list is loaded and stays open until the next Load or the end of
// the list object.
#include <fstream>
#include <string>
#include <vector>

namespace mainwin {

class zkWorkspaceList {
 public:
  struct Entry {
    std::string Path;     // the full path; empty when the workspace does not exist
    std::string Written;  // the path as the list file gives it
    bool Missing() const { return Path.empty(); }
  };

  // Reads the list file: the log of the list read before is closed, the log named by "Logfile"
  // is opened (created, emptied) when the key is not empty, the entries are read anew, and Enabled becomes whether there is one. Raises
  // automation error 53 for a missing list file, 75 for an unreadable one or a log that cannot be
  // opened.
  void Load(const std::string& sFileName, const std::string& programFolder);

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool on) { enabled_ = on; }
  // Writes the text to the log while Enabled and a log is open; failures are ignored.
  void Add2LogFile(const std::string& sStr);

  const std::vector<Entry>& m_ProjectFiles() const { return files_; }
  // The log file's path ("" when the list names none).
  const std::string& LogFile() const { return logPath_; }

 private:
  bool enabled_ = false;
  std::vector<Entry> files_;
  std::ofstream TextStream;  // the open log file; closed when there is none
  std::string logPath_;
};

}  // namespace mainwin
