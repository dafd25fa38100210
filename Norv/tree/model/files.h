#pragma once
// The file-system questions of the tree: folder listings, emptiness, modification times, the
// values of an ini section and the paths of set locations.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tree/node.h"

namespace tree::files {

// Names (without folder) of the files in `folder` whose names end with `extension` without
// regard to case; hidden files left out; sorted without regard to case.
std::vector<std::string> FilesWithExtension(const std::string& folder, std::string_view extension);
// Names of the sub-folders of `folder` that do not begin with "."; sorted without regard to case.
std::vector<std::string> SubFolders(const std::string& folder);
// 0 when the folder's entries can be listed, else the error number of the listing (EACCES for a
// folder the user may not read).
int FolderReadRefusal(const std::string& folder);
bool FolderExists(const std::string& path);
bool FileExists(const std::string& path);
// True when the folder holds no entry whose name does not begin with ".".
bool PathIsEmpty(const std::string& folder);
// The file's modification time; none when it does not exist.
std::optional<FileTime> ModificationTime(const std::string& path);
// The values of the entries of an ini section, in line order (the text after the first "=");
// none for a missing file or section.
std::vector<std::string> SectionValues(const std::string& file, const std::string& section);
// The part of a location after its last "\" or "/".
std::string FileName(std::string_view location);
// The text without the extension `extension` at its end (compared without regard to case).
std::string WithoutExtension(std::string_view name, std::string_view extension);
// A relative location ("\" or "/" separated, "." and ".." resolved) below `folder`.
std::string CombinePath(const std::string& folder, std::string_view relative);

}  // namespace tree::files
