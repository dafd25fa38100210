#include "procdb/failure_record.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <ctime>
#include <string_view>

#include "platform/paths.h"
#include "platform/record_fields.h"
#include "platform/replace_file.h"
#include "procdb/texts.h"

namespace procdb {

namespace {

constexpr std::string_view kHeader = "Norvalis failing libraries 1";

constexpr struct {
  DescribeFailure::Kind kind;
  std::string_view word;
} kKinds[] = {
    {DescribeFailure::Kind::Signal, "signal"},         {DescribeFailure::Kind::Exit, "exit"},
    {DescribeFailure::Kind::TimedOut, "timeout"},      {DescribeFailure::Kind::Unreadable, "unreadable"},
    {DescribeFailure::Kind::ClosedChannel, "channel"}, {DescribeFailure::Kind::NameNotHeld, "name"},
};

template <class Number>
bool numberOf(std::string_view text, Number& value) {
  const auto [end, failed] = std::from_chars(text.data(), text.data() + text.size(), value);
  return !text.empty() && failed == std::errc() && end == text.data() + text.size();
}

std::string pathIn(const std::string& folder) { return plat::nativePath(folder + "/" + kFailureRecordName); }

// An exclusive lock on a folder while it lives, taken within a few seconds or not at all: a start
// that holds it only reads and writes one small file.
class FolderLock {
 public:
  explicit FolderLock(const std::string& folder)
      : fd_(::open(plat::nativePath(folder.empty() ? std::string(".") : folder).c_str(),
                   O_RDONLY | O_DIRECTORY | O_NONBLOCK | O_CLOEXEC)) {
    if (fd_ < 0) return;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (::flock(fd_, LOCK_EX | LOCK_NB) != 0 && (errno == EINTR || errno == EWOULDBLOCK) &&
           std::chrono::steady_clock::now() < until) {
      const timespec pause{0, 5000000};
      ::nanosleep(&pause, nullptr);
    }
  }
  ~FolderLock() {
    if (fd_ >= 0) ::close(fd_);
  }
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

 private:
  int fd_;
};

}  // namespace

std::string FailureRecord::Text(const std::vector<Entry>& entries) {
  std::string text = std::string(kHeader) + "\n";
  for (const Entry& e : entries) {
    std::string_view word;
    for (const auto& k : kKinds)
      if (k.kind == e.Failure.kind) word = k.word;
    text += std::string(word) + "\t" + std::to_string(e.Failure.Value) + "\t" + std::to_string(e.Identity.Device) +
            "\t" + std::to_string(e.Identity.Inode) + "\t" + std::to_string(e.Identity.Size) + "\t" +
            std::to_string(e.Identity.ModifiedSeconds) + "\t" + std::to_string(e.Identity.ModifiedNanoseconds) + "\t" +
            plat::escapeRecordField(e.Path) + "\n";
  }
  return text;
}

std::optional<std::vector<FailureRecord::Entry>> FailureRecord::Parse(const std::string& bytes, std::string& damage) {
  std::vector<Entry> entries;
  size_t start = 0;
  size_t lineNumber = 0;
  const auto bad = [&](size_t line) {
    damage = std::to_string(line);
    return std::nullopt;
  };
  while (start < bytes.size()) {
    const size_t end = std::min(bytes.find('\n', start), bytes.size());
    const std::string_view line = std::string_view(bytes).substr(start, end - start);
    start = end + 1;
    if (++lineNumber == 1) {
      if (line != kHeader) return bad(lineNumber);
      continue;
    }
    std::vector<std::string_view> fields;
    for (size_t at = 0;;) {
      const size_t tab = line.find('\t', at);
      fields.push_back(line.substr(at, tab == std::string_view::npos ? std::string_view::npos : tab - at));
      if (tab == std::string_view::npos) break;
      at = tab + 1;
    }
    if (fields.size() != 8) return bad(lineNumber);
    Entry e;
    const auto kind = std::find_if(std::begin(kKinds), std::end(kKinds), [&](const auto& k) { return k.word == fields[0]; });
    std::optional<std::string> path = plat::unescapeRecordField(fields[7]);
    if (kind == std::end(kKinds) || !numberOf(fields[1], e.Failure.Value) || !numberOf(fields[2], e.Identity.Device) ||
        !numberOf(fields[3], e.Identity.Inode) || !numberOf(fields[4], e.Identity.Size) ||
        !numberOf(fields[5], e.Identity.ModifiedSeconds) || !numberOf(fields[6], e.Identity.ModifiedNanoseconds) ||
        !path || path->empty())
      return bad(lineNumber);
    e.Failure.kind = kind->kind;
    e.Path = std::move(*path);
    entries.push_back(std::move(e));
  }
  if (lineNumber == 0) return bad(1);
  return entries;
}

FailureRecord FailureRecord::Read(const std::string& folder, std::string& damage) {
  damage.clear();
  FailureRecord record;
  std::string bytes;
  // None, or what cannot be read as the program's own file (a link, a folder): nothing recorded.
  // A write names what stands there.
  if (plat::readOwnFile(pathIn(folder), bytes) != 0) return record;
  std::string line;
  if (std::optional<std::vector<Entry>> entries = Parse(bytes, line))
    record.entries_ = std::move(*entries);
  else
    damage = procdb::Text(kTxtDamagedFailureRecord, {folder + "/" + kFailureRecordName, line});
  return record;
}

std::optional<DescribeFailure> FailureRecord::Remembered(const std::string& path) const {
  for (const Entry& e : entries_) {
    if (e.Path != path) continue;
    if (IdentityOf(path) == e.Identity) return e.Failure;
    return std::nullopt;
  }
  return std::nullopt;
}

int FailureRecord::Update(const std::string& folder, const std::vector<Entry>& seen,
                          const std::function<bool(const std::string& path)>& stillFailing) {
  const FolderLock lock(folder);
  std::string bytes;
  const int read = plat::readOwnFile(pathIn(folder), bytes);
  std::string damage;
  std::vector<Entry> before;
  if (read == 0) before = Parse(bytes, damage).value_or(std::vector<Entry>{});
  std::vector<Entry> entries;
  for (const Entry& e : before) {
    const bool replaced = std::any_of(seen.begin(), seen.end(), [&](const Entry& s) { return s.Path == e.Path; });
    if (!replaced && IdentityOf(e.Path) == e.Identity && stillFailing(e.Path)) entries.push_back(e);
  }
  entries.insert(entries.end(), seen.begin(), seen.end());
  // Nothing to keep and none there: no file is made for it.
  if (entries.empty() && read == ENOENT) return 0;
  const std::string text = Text(entries);
  if (read == 0 && text == bytes) return 0;
  return plat::replaceOwnFile(pathIn(folder), text);
}

}  // namespace procdb
