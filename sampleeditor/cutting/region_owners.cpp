#include "sampleeditor/cutting/region_owners.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/paths.h"
#include "platform/replace_file.h"

namespace {

std::string escaped(const std::string& field) {
  std::string out;
  for (const char c : field) {
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '\t': out += "\\t"; break;
      case '\r': out += "\\r"; break;
      case '\n': out += "\\n"; break;
      default: out += c;
    }
  }
  return out;
}

// The fields of one line, each unescaped.
std::vector<std::string> fields(const std::string& line) {
  std::vector<std::string> out(1);
  for (size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (c == '\t') {
      out.emplace_back();
    } else if (c == '\\' && i + 1 < line.size()) {
      const char e = line[++i];
      out.back() += e == 't' ? '\t' : e == 'r' ? '\r' : e == 'n' ? '\n' : e;
    } else {
      out.back() += c;
    }
  }
  return out;
}

std::string nameOf(const std::string& path) {
  const size_t slash = path.find_last_of("\\/");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

RegionFileOwners::RegionFileOwners(std::string folder) : folder_(std::move(folder)) {
  std::ifstream in(plat::nativePath(Path()), std::ios::binary);
  std::string line;
  if (!in || !std::getline(in, line) || line != kOwnersHeader) return;
  while (std::getline(in, line)) {
    std::vector<std::string> f = fields(line);
    if (f.size() == 3) owners_.push_back({std::move(f[0]), std::move(f[1]), std::move(f[2])});
  }
}

const RegionFileOwners::Owner* RegionFileOwners::find(const std::string& name) const {
  const auto at = std::find_if(owners_.begin(), owners_.end(), [&](const Owner& o) { return plat::iequals(o.File, name); });
  return at == owners_.end() ? nullptr : &*at;
}

bool RegionFileOwners::MayWrite(const std::string& file, const std::string& picture, const std::string& region) const {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(plat::nativePath(file), ec)) return true;
  const Owner* owner = find(nameOf(file));
  return owner != nullptr && plat::iequals(owner->Picture, picture) && plat::iequals(owner->Region, region);
}

int RegionFileOwners::Record(const std::string& file, const std::string& picture, const std::string& region) {
  const std::string name = nameOf(file);
  const auto same = [&](const Owner& o) { return plat::iequals(o.File, name); };
  if (const auto at = std::find_if(owners_.begin(), owners_.end(), same); at != owners_.end())
    *at = {name, picture, region};
  else
    owners_.push_back({name, picture, region});
  std::string text = std::string(kOwnersHeader) + "\n";
  for (const Owner& o : owners_) text += escaped(o.File) + "\t" + escaped(o.Picture) + "\t" + escaped(o.Region) + "\n";
  return plat::replaceFile(plat::nativePath(Path()), text);
}
