#include "sampleeditor/cutting/region_owners.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "Ostrakit/zkFile.h"
#include "platform/paths.h"
#include "platform/record_fields.h"
#include "platform/replace_file.h"

namespace {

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
  std::string bytes;
  if (const int cause = plat::readOwnFile(plat::nativePath(Path()), bytes); cause != 0) {
    // No record, or no folder for one: the cut says what fails at its region files.
    if (cause != ENOENT && cause != ENOTDIR) readFailure_ = zkFile().ReadFailure(Path(), cause);
    return;
  }
  size_t start = 0;
  const auto nextLine = [&](std::string& line) {
    if (start >= bytes.size()) return false;
    const size_t end = std::min(bytes.find('\n', start), bytes.size());
    line = bytes.substr(start, end - start);
    start = end + 1;
    return true;
  };
  std::string line;
  if (!nextLine(line) || line != kOwnersHeader) {
    readFailure_ = "Die Datei \"" + Path() + "\" ist keine Aufzeichnung der Ausschnitte; sie bleibt, wie sie ist.";
    return;
  }
  while (nextLine(line)) {
    std::vector<std::string> f = fields(line);
    if (f.size() == 3) owners_.push_back({std::move(f[0]), std::move(f[1]), std::move(f[2])});
  }
}

const RegionFileOwners::Owner* RegionFileOwners::find(const std::string& name) const {
  const auto at = std::find_if(owners_.begin(), owners_.end(), [&](const Owner& o) { return o.File == name; });
  return at == owners_.end() ? nullptr : &*at;
}

bool RegionFileOwners::MayWrite(const std::string& file, const std::string& picture, const std::string& region) const {
  const std::string native = plat::nativePath(file);
  // A link, a folder, a pipe, or a file with another name elsewhere that would be written too.
  if (plat::ownFileStanding(native) != 0) return false;
  // Nothing is seen at a name that cannot be looked at (a folder that is not there, a name too
  // long for it): the write there fails, and says why.
  struct stat st {};
  if (::lstat(native.c_str(), &st) != 0) return true;
  const Owner* owner = find(nameOf(file));
  return owner != nullptr && owner->Picture == picture && owner->Region == region;
}

int RegionFileOwners::Record(const std::string& file, const std::string& picture, const std::string& region) {
  const std::string name = nameOf(file);
  const auto same = [&](const Owner& o) { return o.File == name; };
  if (const auto at = std::find_if(owners_.begin(), owners_.end(), same); at != owners_.end())
    *at = {name, picture, region};
  else
    owners_.push_back({name, picture, region});
  // A record that could not be read is not written over: the entries it holds would be lost.
  if (!readFailure_.empty()) return 0;
  std::string text = std::string(kOwnersHeader) + "\n";
  for (const Owner& o : owners_)
    text += plat::escapeRecordField(o.File) + "\t" + plat::escapeRecordField(o.Picture) + "\t" +
            plat::escapeRecordField(o.Region) + "\n";
  return plat::replaceOwnFile(plat::nativePath(Path()), text);
}

CutFolderLock::CutFolderLock(const std::string& folder) {
  const std::string native = plat::nativePath(folder.empty() ? std::string(".") : folder);
  fd_ = ::open(native.c_str(), O_RDONLY | O_DIRECTORY | O_NONBLOCK | O_CLOEXEC);
  if (fd_ < 0) failure_ = errno;
}

CutFolderLock::~CutFolderLock() {
  if (fd_ >= 0) ::close(fd_);  // gives the lock up
}

CutFolderLock::Take CutFolderLock::TryTake() {
  if (fd_ < 0) return Take::Failed;
  while (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    if (errno == EWOULDBLOCK) return Take::Busy;
    failure_ = errno;
    return Take::Failed;
  }
  return Take::Held;
}
