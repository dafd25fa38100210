#include "library_watch.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/paths.h"
#include "platform/replace_file.h"

namespace procdb::detail {

namespace {

// The number at the start of `text` up to `|`, and the text after it.
template <class Number>
bool takeNumber(std::string_view& text, Number& number) {
  const size_t bar = text.find('|');
  if (bar == std::string_view::npos) return false;
  const auto [end, failed] = std::from_chars(text.data(), text.data() + bar, number);
  if (failed != std::errc() || end != text.data() + bar) return false;
  text.remove_prefix(bar + 1);
  return true;
}

template <class Number>
std::string numberText(Number number) {
  char buffer[24];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, number).ptr;
  return std::string(buffer, end);
}

}  // namespace

std::optional<CrashRecord::Entry> CrashRecord::entryOf(const std::string& path) {
  struct stat st {};
  if (::stat(plat::nativePath(path).c_str(), &st) != 0) return std::nullopt;
  return Entry{static_cast<uint64_t>(st.st_size), int64_t{st.st_mtim.tv_sec} * 1000000000 + st.st_mtim.tv_nsec, path};
}

void CrashRecord::Open(const std::string& file) {
  file_ = file;
  crashed_.clear();
  asking_.reset();
  std::ifstream in(plat::nativePath(file), std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), {});
  for (size_t start = 0; start < text.size();) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string_view line(text.data() + start, end - start);
    start = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // A line that names no library (one cut by a crash while it was written) names none.
    Entry recorded;
    if (!takeNumber(line, recorded.size) || !takeNumber(line, recorded.time) || line.empty()) continue;
    recorded.path = std::string(line);
    // A library that changed (or went) since is asked again.
    if (entryOf(recorded.path) == recorded && std::find(crashed_.begin(), crashed_.end(), recorded) == crashed_.end())
      crashed_.push_back(std::move(recorded));
  }
}

bool CrashRecord::Crashed(const std::string& path) const {
  const std::optional<Entry> now = entryOf(path);
  return now && std::find(crashed_.begin(), crashed_.end(), *now) != crashed_.end();
}

void CrashRecord::Asking(const std::string& path) {
  if (file_.empty()) return;
  asking_ = entryOf(path);
  if (asking_) write();
}

void CrashRecord::Done() {
  if (file_.empty() || !asking_) return;
  asking_.reset();
  write();
}

// Written whole in one rename, so that the record names what it named or what it names now; a
// record that cannot be written (its folder cannot be made or takes no file) guards nothing, and
// the files of the database, which go to the same folder, are then named as not written.
void CrashRecord::write() const {
  std::string text;
  for (const Entry& e : crashed_) text += numberText(e.size) + "|" + numberText(e.time) + "|" + e.path + "\r\n";
  if (asking_) text += numberText(asking_->size) + "|" + numberText(asking_->time) + "|" + asking_->path + "\r\n";
  const std::string native = plat::nativePath(file_);
  if (text.empty()) {
    ::unlink(native.c_str());
    return;
  }
  // The user's folder for the database may not be there yet; one that cannot be made is named
  // when the database's files are written.
  std::error_code noFolder;
  std::filesystem::create_directories(std::filesystem::path(native).parent_path(), noFolder);
  plat::FileReplacement record(native, plat::FileReplacement::Durability::Handover);
  record.write(text);
  record.commit();
}

bool WatchedPort::passesOver(const std::string& libraryPath) {
  if (!record_.Crashed(libraryPath)) return false;
  if (std::find(passedOver_.begin(), passedOver_.end(), libraryPath) == passedOver_.end())
    passedOver_.push_back(libraryPath);
  return true;
}

template <class Answer, class Ask>
Answer WatchedPort::asked(const std::string& libraryPath, Answer none, Ask ask) {
  if (passesOver(libraryPath)) return none;
  struct Asking {
    Asking(CrashRecord& r, const std::string& path) : record(r) { record.Asking(path); }
    ~Asking() { record.Done(); }
    CrashRecord& record;
  } asking(record_, libraryPath);
  return ask();
}

bool WatchedPort::checkLibFn(const std::string& libraryPath, const std::string& exportName) {
  return asked(libraryPath, false, [&] { return port_.checkLibFn(libraryPath, exportName); });
}

std::optional<LibraryRecordHost> WatchedPort::getInfosDll(const std::string& libraryPath) {
  return asked(libraryPath, std::optional<LibraryRecordHost>(), [&] { return port_.getInfosDll(libraryPath); });
}

std::optional<std::vector<ProcessorRecordHost>> WatchedPort::getInfosProcs(const std::string& libraryPath) {
  return asked(libraryPath, std::optional<std::vector<ProcessorRecordHost>>(),
               [&] { return port_.getInfosProcs(libraryPath); });
}

// A crashed library is named as such, not as one that does not load.
std::string WatchedPort::loadFailure(const std::string& libraryPath) {
  return asked(libraryPath, std::string(), [&] { return port_.loadFailure(libraryPath); });
}

}  // namespace procdb::detail
