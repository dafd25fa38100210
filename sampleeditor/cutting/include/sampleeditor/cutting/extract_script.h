#pragma once
// The prepared script "Extract.zkr" that the cut runs, and the copy of it that one cut fills in.
#include <string>

// The installed script, <program folder>/Scripts/Extract.zkr. The cut reads it and never writes
// it.
std::string InstalledExtractScript(const std::string& programFolder);

// The script of one cut: a copy of the installed one in a file of its own, which takes the cut's
// values, so that the install stays as shipped and editors cutting at the same time from one
// install share no file. It lies in the user's runtime folder, $XDG_RUNTIME_DIR/Norvalis2 (when
// that is an absolute path), else in the user's state folder (plat::stateFolder()), made when
// missing, and is named "Extract-<process>-<n>.zkr" (n from 1, the first name not in use); it is
// removed when the object goes. Making one first removes the copies that ended processes left
// (RemoveEndedExtractScriptCopies).
// Removes the copies in both folders whose process is gone (an editor that crashed or was killed
// leaves its copy): no process of the number in the copy's name runs, or the one that does
// started after the copy was written. Copies whose process cannot be told are kept.
void RemoveEndedExtractScriptCopies();

class ExtractScriptCopy {
 public:
  // Makes the copy. When it cannot, Path() is empty and Failure() says why in the object
  // library's words, naming the file and the cause: the installed script that cannot be read
  // (zkFile::ReadFailure) or the copy that cannot be written (zkFile::WriteFailure).
  explicit ExtractScriptCopy(const std::string& installed);
  ~ExtractScriptCopy();
  ExtractScriptCopy(const ExtractScriptCopy&) = delete;
  ExtractScriptCopy& operator=(const ExtractScriptCopy&) = delete;

  const std::string& Path() const { return path_; }
  const std::string& Failure() const { return failure_; }

 private:
  std::string path_;
  std::string failure_;
};
