#include "files.h"

#include <dirent.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <system_error>

#include "platform/paths.h"
#include "platform/profile.h"

namespace fs = std::filesystem;

namespace tree::files {

namespace {

bool endsWithNoCase(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && plat::iequals(text.substr(text.size() - end.size()), end);
}

// In the order of names for people, without regard to case.
void sortNoCase(std::vector<std::string>& names) {
  std::stable_sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    return plat::collate(a, b) < 0;
  });
}

}  // namespace

std::vector<std::string> FilesWithExtension(const std::string& folder, std::string_view extension) {
  std::vector<std::string> names;
  for (const plat::DirEntry& e : plat::listFolder(folder))
    if ((e.attributes & (plat::FILE_ATTRIBUTE_DIRECTORY | plat::FILE_ATTRIBUTE_HIDDEN)) == 0 &&
        endsWithNoCase(e.name, extension))
      names.push_back(e.name);
  sortNoCase(names);
  return names;
}

std::vector<std::string> SubFolders(const std::string& folder) {
  std::vector<std::string> names;
  for (const plat::DirEntry& e : plat::listFolder(folder))
    if ((e.attributes & plat::FILE_ATTRIBUTE_DIRECTORY) != 0 && e.name[0] != '.')
      names.push_back(e.name);
  sortNoCase(names);
  return names;
}

int FolderReadRefusal(const std::string& folder) {
  DIR* d = ::opendir(plat::nativePath(folder).c_str());
  if (d == nullptr) return errno;
  ::closedir(d);
  return 0;
}

bool FolderExists(const std::string& path) {
  std::error_code ec;
  return fs::is_directory(path, ec);
}

bool FileExists(const std::string& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

bool PathIsEmpty(const std::string& folder) {
  const auto entries = plat::listFolder(folder);
  return std::none_of(entries.begin(), entries.end(),
                      [](const plat::DirEntry& e) { return e.name[0] != '.'; });
}

std::optional<FileTime> ModificationTime(const std::string& path) {
  std::error_code ec;
  const FileTime t = fs::last_write_time(path, ec);
  if (ec) return std::nullopt;
  return t;
}

std::vector<std::string> SectionValues(const std::string& file, const std::string& section) {
  std::vector<std::string> values;
  for (const std::string& entry : plat::ReadProfileSection(section.c_str(), file.c_str())) {
    const size_t eq = entry.find('=');
    values.push_back(eq == std::string::npos ? std::string() : entry.substr(eq + 1));
  }
  return values;
}

std::string FileName(std::string_view location) {
  const size_t cut = location.find_last_of("\\/");
  return std::string(cut == std::string_view::npos ? location : location.substr(cut + 1));
}

std::string WithoutExtension(std::string_view name, std::string_view extension) {
  if (!endsWithNoCase(name, extension)) return std::string(name);
  return std::string(name.substr(0, name.size() - extension.size()));
}

std::string CombinePath(const std::string& folder, std::string_view relative) {
  return (fs::path(folder) / plat::nativePath(relative)).lexically_normal().string();
}

}  // namespace tree::files
