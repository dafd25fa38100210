#pragma once
// File parameters of the file processors: the prefix check and the path rules.
//
// A file parameter is "rfile://" (a file to read) or "wfile://" (a file to write) followed by the
// path. Paths inside workspaces are written with backslashes and are relative to the project
// folder when they begin with one ("\Data\bild.bmp"). A path counts as absolute when it has a
// drive ("C:\..."), is a network path ("\\server\share\...") or begins with "/" (a path of this
// system's file tree); absolute paths are used as they are.
//
// Joined paths use "/" and have their "." and ".." parts resolved; a joined path longer than the
// system's path limit cannot be made.
#include <cstdint>
#include <fstream>
#include <string>
#include <string_view>

#include "platform/replace_file.h"
#include "zkString.h"

namespace fundor {

inline constexpr const char* kReadPrefix = "rfile://";
inline constexpr const char* kWritePrefix = "wfile://";

// Checks that *value begins with prefix (compared without regard to case) and removes it in
// place. Throws zkProcEx "Wählen Sie bitte im Konfigurationsmenü eine Datei aus." for the bare
// prefix (no file chosen) and "Wählen Sie bitte im Konfigurationsfenster eine Datei aus." for a
// value that does not begin with it (also one that holds it further on).
void CheckFileParameter(zkString* value, const zkString& prefix);

bool isAbsolutePath(std::string_view path);

// base and relative joined by one separator ("/"), "." and ".." resolved; relative is taken as
// relative even when it begins with a separator. An empty base leaves the result relative to the
// current folder. Throws zkProcEx "Der Pfad für die Datei "%s" konnte nicht ermittelt werden"
// with relative when the result exceeds the path limit.
std::string combinePath(std::string_view base, std::string_view relative);

// The file to read for a value (prefix removed): an absolute value unchanged; otherwise the value
// joined to the project folder when such a file or folder exists there, else joined to the
// program folder when it exists there (existing names are matched without regard to case), else
// the value itself, relative to the current folder (a leading separator becomes ".\").
std::string resolveInputPath(std::string_view value, std::string_view projectPath,
                             std::string_view appPath);

// The file to write for a value (prefix removed): an absolute value unchanged, anything else
// joined to the project folder. The file is not looked for.
std::string resolveOutputPath(std::string_view value, std::string_view projectPath);

// The file system name of a path: separators made native; an existing file or folder is found
// without regard to letter case.
std::string fileSystemName(std::string_view path);

// A file a processor writes for the user (a picture, a matrix file): the missing folders of the
// path are made, the content goes to a temporary file beside the file system file of the path,
// and commit() puts it in that file's place whole once it is complete and on the disk
// (plat::FileReplacement: through a symbolic link the file it names, keeping the replaced file's
// mode and owner). A write that fails, or an object that goes without commit(), leaves the file
// that was there as it was and nothing beside it.
class OutputFile {
 public:
  explicit OutputFile(std::string_view path,
                      plat::FileReplacement::Durability durability = plat::FileReplacement::Durability::OnDisk);
  // Whether the temporary file could be made; false when the file cannot be created.
  bool isOpen() const { return file_.error() == 0; }
  // A binary stream onto the temporary file, opened at the first call.
  std::ofstream& stream();
  // The temporary file, for writers that open it by name themselves.
  const std::string& temporaryPath() const { return file_.temporaryPath(); }
  // Closes the stream and replaces the file; false when anything failed. A stream that throws
  // on failure throws here as well.
  bool commit();

 private:
  plat::FileReplacement file_;
  std::ofstream out_;
};

// Which occurrence of the extension removeExtension takes out.
enum class Occurrence { First, Last };
// The path without one occurrence of extension (found without regard to case), the text after it
// kept; false when the path does not hold it.
bool removeExtension(std::string_view path, std::string_view extension, std::string* base,
                     Occurrence which = Occurrence::Last);

// The file of matrix m (from 0) of a stream of n written under one base name: the base alone for
// a single matrix, else the base followed by m + 1 with leading zeros up to the number of digits
// of n - 1; then the extension.
std::string numberedFileName(std::string_view base, int32_t m, int32_t n, std::string_view extension);

// The extension the file processors choose a reader or writer by: the file name's text from its
// last "." on, lower-cased (".bmp", ".jpeg"), or the empty text for a name without a ".".
std::string fileKind(std::string_view path);

// Whether a kind names a JPEG: ".jpg", or ".jpeg", its other common name, which the writers do
// not make.
bool isJpegKind(std::string_view kind);

}  // namespace fundor
