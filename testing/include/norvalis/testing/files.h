#pragma once
// File fixtures shared by the tests of every module: a temporary folder, whole-file reads and
// writes, an environment variable set for one scope, a disk that is full, and a folder that
// refuses the superuser too.
#include <fcntl.h>
#include <linux/fs.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace norvalis::testing {

// A fresh folder under the system's temporary folder, removed with everything in it (also
// content a test made read-only).
class TempDir {
 public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "norvalis-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
  }
  ~TempDir() {
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(path_, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
      std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                   std::filesystem::perm_options::add, ec);
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }
  std::string file(std::string_view name) const { return path_ + "/" + std::string(name); }
  std::string operator/(std::string_view name) const { return file(name); }

 private:
  std::string path_;
};

inline std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Writes the bytes, creating missing parent folders.
inline void writeFile(const std::string& path, std::string_view bytes) {
  const auto parent = std::filesystem::path(path).parent_path();
  if (!parent.empty()) std::filesystem::create_directories(parent);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Calls f(code point) for each character of a (well-formed) UTF-8 text.
template <class F>
void forEachCodePoint(std::string_view utf8, F&& f) {
  for (size_t i = 0; i < utf8.size();) {
    const auto c = static_cast<unsigned char>(utf8[i]);
    const size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    uint32_t cp = n == 1 ? c : c & (0x7Fu >> n);
    for (size_t k = 1; k < n && i + k < utf8.size(); ++k) cp = cp << 6 | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    i += n;
    f(cp);
  }
}

// The bytes of a text file an editor saved as UTF-16 of that order: its mark, then each character
// of the (well-formed) UTF-8 text as one unit or a surrogate pair.
inline std::string utf16File(std::string_view utf8, bool bigEndian = false) {
  std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
  const auto unit = [&](uint32_t u) {
    const char hi = static_cast<char>(u >> 8), lo = static_cast<char>(u & 0xFF);
    bytes += bigEndian ? hi : lo;
    bytes += bigEndian ? lo : hi;
  };
  forEachCodePoint(utf8, [&](uint32_t cp) {
    if (cp < 0x10000) {
      unit(cp);
    } else {
      unit(0xD800 + ((cp - 0x10000) >> 10));
      unit(0xDC00 + ((cp - 0x10000) & 0x3FF));
    }
  });
  return bytes;
}

// The bytes of a text file an editor saved as UTF-32 of that order: its mark, then each character
// of the (well-formed) UTF-8 text as one unit of four bytes.
inline std::string utf32File(std::string_view utf8, bool bigEndian = false) {
  std::string bytes = bigEndian ? std::string("\0\0\xFE\xFF", 4) : std::string("\xFF\xFE\0\0", 4);
  forEachCodePoint(utf8, [&](uint32_t cp) {
    for (int b = 0; b < 4; ++b) bytes += static_cast<char>(cp >> (8 * (bigEndian ? 3 - b : b)));
  });
  return bytes;
}

// The forms an editor saves a text file in after a mark, each with the bytes of a file of that
// form holding a (well-formed) UTF-8 text: UTF-16 of either order, and UTF-8.
struct MarkedForm {
  const char* name;
  std::string (*file)(std::string_view utf8);
  const char* form;  // as a refusal names it
};
inline constexpr MarkedForm kMarkedForms[] = {
    {"UTF-16", [](std::string_view t) { return utf16File(t); }, "UTF-16"},
    {"big-endian UTF-16", [](std::string_view t) { return utf16File(t, true); }, "UTF-16"},
    {"UTF-8 after its mark", [](std::string_view t) { return "\xEF\xBB\xBF" + std::string(t); }, "UTF-8"},
};

// A file of a marked form whose bytes are not of that form at one place, as an editor or a tool
// leaves it: a byte of Windows-1252 typed into UTF-8, a surrogate without its partner, a byte
// appended to UTF-16. `bytes` is the file, `line` (from 1) the line where its bytes are not of
// the form, which a refusal names with the form.
struct FlawedFile {
  std::string bytes;
  size_t line = 0;
};
struct FlawedForm {
  const char* name;
  const char* form;  // as a refusal names it
  // The (well-formed) UTF-8 text, its lines ended by CR LF, in the form with the flaw at the end of
  // line `line` (from 1); a flaw that stands at the file's end ignores it.
  FlawedFile (*file)(std::string_view utf8, size_t line);
};

namespace detail {

// Where line `line` (from 1) of a text of CR LF lines ends, before its CR LF.
inline size_t endOfLine(std::string_view text, size_t line) {
  size_t at = 0;
  for (size_t n = 1; n < line; ++n) at = text.find("\r\n", at) + 2;
  return text.find("\r\n", at);
}

// The number of the line after the text's last line end: where bytes appended to it stand.
inline size_t lineAfter(std::string_view text) {
  size_t n = 1;
  for (size_t at = 0; (at = text.find("\r\n", at)) != std::string_view::npos; at += 2) ++n;
  return n;
}

// UTF-16 of the text with one unit (a lone surrogate) put in at the end of the line.
inline FlawedFile loneSurrogate(std::string_view utf8, size_t line, bool bigEndian) {
  const size_t end = endOfLine(utf8, line);
  const std::string lone = bigEndian ? std::string("\xD8\x00", 2) : std::string("\x00\xD8", 2);
  return {utf16File(utf8.substr(0, end), bigEndian) + lone + utf16File(utf8.substr(end), bigEndian).substr(2), line};
}

}  // namespace detail

inline constexpr FlawedForm kFlawedForms[] = {
    {"UTF-8 with a byte of Windows-1252", "UTF-8",
     [](std::string_view t, size_t line) {
       std::string bytes = "\xEF\xBB\xBF" + std::string(t);
       bytes.insert(3 + detail::endOfLine(t, line), "\xE4");
       return FlawedFile{bytes, line};
     }},
    {"UTF-16 with a lone surrogate", "UTF-16",
     [](std::string_view t, size_t line) { return detail::loneSurrogate(t, line, false); }},
    {"big-endian UTF-16 with a lone surrogate", "UTF-16",
     [](std::string_view t, size_t line) { return detail::loneSurrogate(t, line, true); }},
    {"UTF-16 of an odd byte count", "UTF-16",
     [](std::string_view t, size_t) { return FlawedFile{utf16File(t) + "\n", detail::lineAfter(t)}; }},
    {"big-endian UTF-16 of an odd byte count", "UTF-16",
     [](std::string_view t, size_t) { return FlawedFile{utf16File(t, true) + "\n", detail::lineAfter(t)}; }},
};

// The forms of UTF-32 an editor saves, which no reader takes: the bytes of a file of that form
// holding a (well-formed) UTF-8 text.
inline constexpr MarkedForm kUtf32Forms[] = {
    {"UTF-32", [](std::string_view t) { return utf32File(t); }, "UTF-32"},
    {"big-endian UTF-32", [](std::string_view t) { return utf32File(t, true); }, "UTF-32"},
};

// Sets (or with nullopt removes) an environment variable until the end of the scope.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      ::setenv(name, value->c_str(), 1);
    else
      ::unsetenv(name);
  }
  ~ScopedEnv() {
    if (old_)
      ::setenv(name_.c_str(), old_->c_str(), 1);
    else
      ::unsetenv(name_.c_str());
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  std::string name_;
  std::optional<std::string> old_;
};

// The process may write files of at most `bytes` bytes while the object lives or until lift():
// a full disk for every file written meanwhile, for root too.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) : signal_(std::signal(SIGXFSZ, SIG_IGN)) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    rlimit limit = saved_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    lift();
    std::signal(SIGXFSZ, signal_);
  }
  // Room again, before the object goes.
  void lift() { setrlimit(RLIMIT_FSIZE, &saved_); }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit saved_{};
  void (*signal_)(int);
};

// A folder's own flag (FS_IMMUTABLE_FL: no new name, none removed; FS_APPEND_FL: new names, none
// removed) set while the object lives: such a folder refuses the superuser too, where permission
// bits do not. applied() is false where the file system or the process may not set it (a test
// then skips).
class FolderFlag {
 public:
  FolderFlag(const std::string& folder, int flag) : fd_(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    if (fd_ < 0 || ::ioctl(fd_, FS_IOC_GETFLAGS, &old_) != 0) return;
    int flags = old_ | flag;
    applied_ = ::ioctl(fd_, FS_IOC_SETFLAGS, &flags) == 0;
  }
  ~FolderFlag() {
    if (applied_) ::ioctl(fd_, FS_IOC_SETFLAGS, &old_);
    if (fd_ >= 0) ::close(fd_);
  }
  FolderFlag(const FolderFlag&) = delete;
  FolderFlag& operator=(const FolderFlag&) = delete;

  bool applied() const { return applied_; }

 private:
  int fd_;
  int old_ = 0;
  bool applied_ = false;
};

}  // namespace norvalis::testing
