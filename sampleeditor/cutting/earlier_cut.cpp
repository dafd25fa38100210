#include "sampleeditor/cutting/earlier_cut.h"

#include <algorithm>
#include <cctype>

#include "platform/paths.h"

namespace {

struct Split {
  std::string folder;  // with its separator
  std::string stem;
  std::string extension;  // with its point
};

Split split(const std::string& path) {
  const size_t slash = path.find_last_of("\\/");
  const size_t start = slash == std::string::npos ? 0 : slash + 1;
  size_t dot = path.rfind('.');
  if (dot == std::string::npos || dot < start) dot = path.size();
  return {path.substr(0, start), path.substr(start, dot - start), path.substr(dot)};
}

// Whether `file` is `stem`, "_", a number from 2 up written as the numbering writes it, and
// `extension`.
bool numberedAs(const std::string& file, const std::string& stem, const std::string& extension) {
  if (file.size() < stem.size() + 2 + extension.size()) return false;
  const std::string_view name(file);
  if (!plat::iequals(name.substr(0, stem.size()), stem) || name[stem.size()] != '_') return false;
  if (!plat::iequals(name.substr(name.size() - extension.size()), extension)) return false;
  const std::string_view number = name.substr(stem.size() + 1, name.size() - stem.size() - 1 - extension.size());
  if (number.empty() || number.front() == '0') return false;
  if (!std::all_of(number.begin(), number.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
    return false;
  return number.size() > 1 || number.front() >= '2';
}

bool contains(const std::vector<std::string>& files, const std::string& file) {
  return std::any_of(files.begin(), files.end(), [&](const std::string& f) { return plat::iequals(f, file); });
}

}  // namespace

std::vector<std::string> EarlierNumberedFiles(const std::vector<std::string>& named,
                                              const std::vector<std::string>& taken) {
  std::vector<std::string> folders;
  for (const std::string& file : named)
    if (const std::string folder = split(file).folder; !contains(folders, folder)) folders.push_back(folder);

  std::vector<std::string> earlier;
  for (const std::string& folder : folders) {
    for (const plat::DirEntry& entry : plat::listFolder(folder.empty() ? std::string(".") : folder)) {
      if ((entry.attributes & plat::FILE_ATTRIBUTE_DIRECTORY) != 0) continue;
      const std::string path = folder + entry.name;
      if (contains(taken, path)) continue;
      const bool numbered = std::any_of(named.begin(), named.end(), [&](const std::string& file) {
        const Split own = split(file);
        return plat::iequals(own.folder, folder) && numberedAs(entry.name, own.stem, own.extension);
      });
      if (numbered) earlier.push_back(path);
    }
  }
  return earlier;
}
