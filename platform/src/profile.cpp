#include "platform/profile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <new>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/codepage.h"
#include "platform/file_size.h"
#include "platform/paths.h"
#include "platform/replace_file.h"
#include "platform/settings.h"
#include "platform/text_lines.h"
#include "profile_file.h"

namespace plat {
namespace {

constexpr std::string_view kBlanks = " \t\r\n\v\f";
constexpr size_t npos = std::string::npos;

std::string_view trim(std::string_view s) {
  size_t b = s.find_first_not_of(kBlanks);
  if (b == npos) return {};
  return s.substr(b, s.find_last_not_of(kBlanks) - b + 1);
}

std::string_view trimRight(std::string_view s) {
  size_t e = s.find_last_not_of(kBlanks);
  return e == npos ? std::string_view() : s.substr(0, e + 1);
}

std::string_view unquote(std::string_view v) {
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
    return v.substr(1, v.size() - 2);
  return v;
}

struct Line {
  enum Kind { Blank, Comment, Section, Entry } kind;
  std::string text;   // as in the file, without the line end
  std::string name;   // section name or key, trimmed
  std::string value;  // trimmed, quotes kept
  bool hasEquals = false;
  // The lines this one stands for: a run of empty lines is held as one.
  size_t repeat = 1;
};

Line parseLine(std::string text) {
  Line line{Line::Blank, std::move(text), {}, {}, false, 1};
  std::string_view t = trim(line.text);
  if (t.empty()) return line;
  if (t.front() == ';') {
    line.kind = Line::Comment;
  } else if (t.front() == '[') {
    line.kind = Line::Section;
    size_t close = t.find(']');
    line.name = trim(t.substr(1, close == npos ? npos : close - 1));
  } else {
    line.kind = Line::Entry;
    size_t eq = t.find('=');
    line.hasEquals = eq != npos;
    line.name = trim(t.substr(0, eq));
    if (line.hasEquals) line.value = trim(t.substr(eq + 1));
  }
  return line;
}

// One profile file as lines, kept whole so that a write changes only the lines it must.
class Profile {
 public:
  enum class Load { Ok, Missing, Error };

  Load load(const std::string& path) {
    lines_.clear();
    utf8_ = false;
    // Not blocking: a pipe under the name would wait here for a writer. Only a regular file is
    // read; anything else cannot be read, and so is never written over.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return errno == ENOENT || errno == ENOTDIR ? Load::Missing : Load::Error;
    struct stat kind {};
    FILE* f = ::fstat(fd, &kind) == 0 && S_ISREG(kind.st_mode) ? ::fdopen(fd, "rb") : nullptr;
    if (f == nullptr) {
      ::close(fd);
      return Load::Error;
    }
    // Memory that runs out reads as a file that cannot be read: a read gives its default, and
    // no write replaces the file.
    try {
      std::string bytes;
      struct stat st {};
      if (::fstat(::fileno(f), &st) == 0 && st.st_size > 0) {
        if (!canHold(st.st_size)) {
          std::fclose(f);
          return Load::Error;
        }
        bytes.reserve(static_cast<size_t>(st.st_size));
      }
      char chunk[65536];
      size_t n;
      while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) bytes.append(chunk, n);
      bool failed = std::ferror(f) != 0;
      std::fclose(f);
      f = nullptr;
      if (failed) return Load::Error;
      const FileText text(bytes);
      utf8_ = text.holdsUtf8();
      LineCursor lines(text.raw());
      for (std::string_view line; lines.next(line);) {
        if (line.empty() && !lines_.empty() && lines_.back().kind == Line::Blank && lines_.back().text.empty())
          ++lines_.back().repeat;
        else
          lines_.push_back(parseLine(text.utf8(line)));
      }
    } catch (const std::bad_alloc&) {
      if (f != nullptr) std::fclose(f);
      lines_.clear();
      utf8_ = false;
      return Load::Error;
    }
    return Load::Ok;
  }

  bool save(const std::string& path) const {
    std::string text;
    for (const Line& l : lines_) {
      for (size_t i = 0; i < l.repeat; ++i) {
        text += l.text;
        text += "\r\n";
      }
    }
    // A file read as UTF-8 (after a byte-order mark) is written so again; a character
    // Windows-1252 cannot hold would read back as another: the write is refused and the file
    // stays as it was.
    if (utf8_) return isUtf8(text) && writeFile(path, std::string(kUtf8Mark) + text);
    const Cp1252Encoding bytes = encodeCp1252(text);
    return bytes.ok() && writeFile(path, bytes.bytes);
  }

  // Whether the file, in the form it was read in, can hold the text: after a mark any UTF-8;
  // otherwise every character must have its byte in Windows-1252.
  bool holds(std::string_view s) const { return utf8_ ? isUtf8(s) : encodeCp1252(s).ok(); }
  // Turns the file into UTF-8 after a byte-order mark: the next save writes the whole file so.
  void becomeUtf8() { utf8_ = true; }

  // Index of the header of the first section of that name, or npos.
  size_t findSection(std::string_view section, size_t from = 0) const {
    std::string_view name = trim(section);
    for (size_t i = from; i < lines_.size(); ++i)
      if (lines_[i].kind == Line::Section && iequals(lines_[i].name, name)) return i;
    return npos;
  }

  // One past the last line of the section whose header is at `header`.
  size_t sectionEnd(size_t header) const {
    size_t i = header + 1;
    while (i < lines_.size() && lines_[i].kind != Line::Section) ++i;
    return i;
  }

  const Line* findEntry(std::string_view section, std::string_view key) const {
    size_t header = findSection(section);
    if (header == npos) return nullptr;
    std::string_view name = trim(key);
    for (size_t i = header + 1, end = sectionEnd(header); i < end; ++i)
      if (lines_[i].kind == Line::Entry && iequals(lines_[i].name, name)) return &lines_[i];
    return nullptr;
  }

  // The entries of the first section of that name.
  std::vector<const Line*> entries(std::string_view section) const {
    std::vector<const Line*> out;
    size_t header = findSection(section);
    if (header == npos) return out;
    for (size_t i = header + 1, end = sectionEnd(header); i < end; ++i)
      if (lines_[i].kind == Line::Entry) out.push_back(&lines_[i]);
    return out;
  }

  // The names of the sections, each once (in the letter case of its first header).
  std::vector<std::string> sectionNames() const {
    const auto before = [](std::string_view a, std::string_view b) { return icompare(a, b) < 0; };
    std::set<std::string_view, decltype(before)> seen(before);
    std::vector<std::string> names;
    for (const Line& l : lines_)
      if (l.kind == Line::Section && seen.insert(l.name).second) names.push_back(l.name);
    return names;
  }

  void setValue(std::string_view section, std::string_view key, std::string_view value) {
    size_t header = findSection(section);
    if (header == npos) {
      appendSection(section);
      lines_.push_back(parseLine(std::string(trim(key)) + "=" + std::string(value)));
      return;
    }
    size_t end = sectionEnd(header);
    size_t insertAt = header + 1;
    for (size_t i = header + 1; i < end; ++i) {
      if (lines_[i].kind != Line::Entry) continue;
      if (iequals(lines_[i].name, trim(key))) {
        lines_[i] = parseLine(lines_[i].name + "=" + std::string(value));
        return;
      }
      insertAt = i + 1;
    }
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(insertAt),
                  parseLine(std::string(trim(key)) + "=" + std::string(value)));
  }

  // Removes every section of that name with its lines; true when one was there.
  bool deleteSection(std::string_view section) {
    bool removed = false;
    size_t header;
    while ((header = findSection(section)) != npos) {
      lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(header),
                   lines_.begin() + static_cast<std::ptrdiff_t>(sectionEnd(header)));
      removed = true;
    }
    return removed;
  }

  // Removes the key from every section of that name; true when it was there.
  bool deleteKey(std::string_view section, std::string_view key) {
    bool removed = false;
    for (size_t header = findSection(section); header != npos;
         header = findSection(section, header + 1)) {
      for (size_t i = sectionEnd(header); i-- > header + 1;) {
        if (lines_[i].kind == Line::Entry && iequals(lines_[i].name, trim(key))) {
          lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(i));
          removed = true;
        }
      }
    }
    return removed;
  }

  // Replaces the lines of the first section of that name (up to its trailing blank lines) by
  // `entries`; appends the section when it is missing.
  void replaceSection(std::string_view section, const std::vector<std::string>& entries) {
    size_t header = findSection(section);
    if (header == npos) header = appendSection(section);
    size_t end = sectionEnd(header);
    while (end > header + 1 && lines_[end - 1].kind == Line::Blank) --end;
    lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(header + 1),
                 lines_.begin() + static_cast<std::ptrdiff_t>(end));
    std::vector<Line> fresh;
    for (const std::string& e : entries) fresh.push_back(parseLine(e));
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(header + 1), fresh.begin(),
                  fresh.end());
  }

 private:
  // Adds the section's header at the end, after a blank line; returns the header's index.
  size_t appendSection(std::string_view section) {
    if (!lines_.empty() && lines_.back().kind != Line::Blank) lines_.push_back(parseLine({}));
    lines_.push_back(parseLine("[" + std::string(trim(section)) + "]"));
    return lines_.size() - 1;
  }

  // Writes through a temporary file and a rename (FileReplacement: a symbolic link stays a link,
  // the file keeps its mode and owner, and a folder that takes no new file gets the file written
  // in place), so that a reader never sees half a file and a failed write leaves the old file.
  // Each key written rewrites the file, many at a time when settings are stored: no write waits
  // for the disk.
  static bool writeFile(const std::string& path, const std::string& bytes) {
    FileReplacement file(path, FileReplacement::Durability::Handover);
    file.write(bytes);
    return file.commit();
  }

  static constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

  std::vector<Line> lines_;
  bool utf8_ = false;  // read with a byte-order mark before UTF-8
};

// The file a profile name stands for: a bare name lives in the settings folder; when the exact
// file is missing, one whose name differs only in letter case is taken.
std::string profilePath(const char* file, bool forWrite) {
  if (file == nullptr) return {};
  std::string p = nativePath(file);
  if (p.empty()) return {};
  if (p.find('/') == npos) {
    std::string folder = configFolder();
    if (forWrite) {
      std::error_code ec;
      std::filesystem::create_directories(folder, ec);
    }
    p = folder + "/" + p;
  }
  if (::access(p.c_str(), F_OK) != 0) {
    std::string match = findPathNoCase(p);
    if (!match.empty()) return match;
  }
  return p;
}

// The profile of a file name for reading; a missing or unreadable file reads as an empty one.
Profile readProfile(const char* file) {
  Profile profile;
  std::string path = profilePath(file, false);
  if (!path.empty()) profile.load(path);
  return profile;
}

// Copies a value: cut to size - 1 bytes, never inside a UTF-8 character.
uint32_t copyValue(std::string_view v, char* buf, uint32_t size) {
  if (v.size() < size) {
    std::copy(v.begin(), v.end(), buf);
    buf[v.size()] = 0;
    return static_cast<uint32_t>(v.size());
  }
  size_t n = size - 1;
  while (n > 0 && (static_cast<unsigned char>(v[n]) & 0xC0) == 0x80) --n;
  std::memcpy(buf, v.data(), n);
  std::memset(buf + n, 0, size - n);
  return size - 1;
}

// Copies a list as NUL-terminated names and a closing NUL; a list that does not fit is cut,
// ends in two NULs and gives size - 2.
uint32_t copyList(const std::vector<std::string>& names, char* buf, uint32_t size) {
  std::string all;
  for (const std::string& n : names) {
    if (n.empty()) continue;  // an empty name would end the list early
    all += n;
    all += '\0';
  }
  if (all.size() + 1 <= size) {
    std::memcpy(buf, all.data(), all.size());
    buf[all.size()] = 0;
    if (all.empty() && size > 1) buf[1] = 0;
    return static_cast<uint32_t>(all.size());
  }
  if (size < 2) {
    buf[0] = 0;
    return 0;
  }
  size_t n = size - 2;
  while (n > 0 && (static_cast<unsigned char>(all[n]) & 0xC0) == 0x80) --n;
  std::memcpy(buf, all.data(), n);
  std::memset(buf + n, 0, size - n);
  return size - 2;
}

bool hasLineBreak(std::string_view s) { return s.find_first_of("\r\n") != npos; }

// A section name the reader would trim reads back as another name, and finds another section.
bool validSection(std::string_view s) {
  return !hasLineBreak(s) && s.find(']') == npos && trim(s).size() == s.size();
}

// A key that would read back as something else (a header, a comment, a split, a name the
// reader trims) is refused.
bool validKey(std::string_view k) {
  std::string_view t = trim(k);
  return !t.empty() && t.size() == k.size() && !hasLineBreak(k) && t.find('=') == npos && t.front() != '[' &&
         t.front() != ';';
}

// Whether the file, in the form it was read in, can hold every text of a write (null texts left
// out, all of them UTF-8). A text it cannot hold is refused before anything is changed, so the
// file stays as it was; `widen` (the settings store) turns a Windows-1252 file into UTF-8 instead.
bool heldOnDisk(Profile& profile, std::initializer_list<const char*> texts, bool widen) {
  for (const char* t : texts) {
    if (t == nullptr || profile.holds(t)) continue;
    if (!widen) return false;
    profile.becomeUtf8();
    return true;
  }
  return true;
}

// A value as the file holds it so that it reads back as given: in quotes where the reader would
// otherwise trim blanks at its ends or take off quotes of its own.
std::string storedValue(std::string_view v) {
  const bool trimmed = !v.empty() && (kBlanks.find(v.front()) != npos || kBlanks.find(v.back()) != npos);
  if (trimmed || unquote(v).size() != v.size()) return "\"" + std::string(v) + "\"";
  return std::string(v);
}

// A line of a section as given reads back as given: no line break, no header or comment, and no
// blanks the reader trims (at its ends, and around the "=" that ends its key).
bool validEntryLine(std::string_view e) {
  if (e.empty() || hasLineBreak(e) || trim(e).size() != e.size() || e.front() == '[' || e.front() == ';')
    return false;
  const size_t eq = e.find('=');
  return eq == npos || (trimRight(e.substr(0, eq)).size() == eq && trim(e.substr(eq + 1)) == e.substr(eq + 1));
}

// Loads a file for a change and gives its path; the empty text when there is no name or an
// existing file cannot be read (it must not be overwritten then).
std::string loadForWrite(const char* file, Profile& profile) {
  std::string path = profilePath(file, true);
  if (path.empty() || profile.load(path) == Profile::Load::Error) return {};
  return path;
}

// The entry texts of a section, "key=value" or a bare line.
std::vector<std::string> sectionLines(const Profile& profile, const char* section) {
  std::vector<std::string> lines;
  if (section != nullptr)
    for (const Line* e : profile.entries(section))
      lines.push_back(e->hasEquals ? e->name + "=" + e->value : e->name);
  return lines;
}

// Drops the empty names copyList leaves out, so the whole-list readers give the same texts.
std::vector<std::string> nonEmpty(std::vector<std::string> names) {
  std::erase_if(names, [](const std::string& n) { return n.empty(); });
  return names;
}

}  // namespace

uint32_t GetPrivateProfileString(const char* section, const char* key, const char* def, char* buf,
                                 uint32_t size, const char* file) {
  if (buf == nullptr || size == 0) return 0;
  Profile profile = readProfile(file);
  if (section == nullptr) return copyList(profile.sectionNames(), buf, size);
  if (key == nullptr) {
    std::vector<std::string> keys;
    for (const Line* e : profile.entries(section)) keys.push_back(e->name);
    return copyList(keys, buf, size);
  }
  if (const Line* e = profile.findEntry(section, key))
    return copyValue(unquote(e->value), buf, size);
  return copyValue(trimRight(def != nullptr ? def : ""), buf, size);
}

uint32_t GetPrivateProfileInt(const char* section, const char* key, int def, const char* file) {
  if (section == nullptr || key == nullptr) return static_cast<uint32_t>(def);
  Profile profile = readProfile(file);
  const Line* e = profile.findEntry(section, key);
  std::string_view v = e != nullptr ? unquote(e->value) : std::string_view();
  if (v.empty()) return static_cast<uint32_t>(def);
  size_t i = 0;
  while (i < v.size() && kBlanks.find(v[i]) != npos) ++i;
  bool negative = i < v.size() && v[i] == '-';
  if (i < v.size() && (v[i] == '-' || v[i] == '+')) ++i;
  int64_t n = 0;
  for (; i < v.size() && v[i] >= '0' && v[i] <= '9'; ++i)
    n = std::min<int64_t>(n * 10 + (v[i] - '0'), int64_t{INT32_MAX} + 1);  // saturates
  n = negative ? -n : std::min<int64_t>(n, INT32_MAX);
  return static_cast<uint32_t>(static_cast<int32_t>(n));
}

uint32_t GetPrivateProfileSection(const char* section, char* buf, uint32_t size, const char* file) {
  if (buf == nullptr || size == 0) return 0;
  return copyList(sectionLines(readProfile(file), section), buf, size);
}

uint32_t GetPrivateProfileSectionNames(char* buf, uint32_t size, const char* file) {
  return GetPrivateProfileString(nullptr, nullptr, nullptr, buf, size, file);
}

std::vector<std::string> ReadProfileSection(const char* section, const char* file) {
  return nonEmpty(sectionLines(readProfile(file), section));
}

std::vector<std::string> ReadProfileSectionNames(const char* file) {
  return nonEmpty(readProfile(file).sectionNames());
}

namespace {

bool writeProfileString(const char* section, const char* key, const char* value, const char* file,
                        bool widen) {
  if (section == nullptr || !validSection(section)) return false;
  if (key != nullptr && !validKey(key)) return false;
  if (value != nullptr && hasLineBreak(value)) return false;
  // No form holds a text that is no UTF-8; refused before the file is read (or its folder made).
  for (const char* t : {section, key, value})
    if (t != nullptr && !isUtf8(t)) return false;
  Profile profile;
  std::string path = loadForWrite(file, profile);
  if (path.empty() || !heldOnDisk(profile, {section, key, value}, widen)) return false;
  if (key == nullptr) return !profile.deleteSection(section) || profile.save(path);
  if (value == nullptr) return !profile.deleteKey(section, key) || profile.save(path);
  profile.setValue(section, key, storedValue(value));
  return profile.save(path);
}

}  // namespace

bool WritePrivateProfileString(const char* section, const char* key, const char* value,
                               const char* file) {
  return writeProfileString(section, key, value, file, false);
}

bool WritePrivateProfileSection(const char* section, const char* data, const char* file) {
  if (section == nullptr || !validSection(section) || !isUtf8(section)) return false;
  if (data == nullptr) return WritePrivateProfileString(section, nullptr, nullptr, file);
  std::vector<std::string> entries;
  for (const char* p = data; *p != 0; p += std::strlen(p) + 1) {
    if (!validEntryLine(p) || !isUtf8(p)) return false;
    entries.emplace_back(p);
  }
  Profile profile;
  std::string path = loadForWrite(file, profile);
  if (path.empty() || !profile.holds(section)) return false;
  for (const std::string& e : entries)
    if (!profile.holds(e)) return false;
  profile.replaceSection(section, entries);
  return profile.save(path);
}

std::string_view profileValueText(std::string_view stored) { return unquote(stored); }

namespace detail {

bool storeProfileString(const std::string& section, const std::string& key, const std::string& value,
                        const std::string& file) {
  return writeProfileString(section.c_str(), key.c_str(), value.c_str(), file.c_str(), true);
}

std::optional<std::string> profileValue(const std::string& section, const std::string& key,
                                        const std::string& file) {
  Profile profile = readProfile(file.c_str());
  const Line* e = profile.findEntry(section, key);
  if (e == nullptr) return std::nullopt;
  return std::string(unquote(e->value));
}

std::vector<std::pair<std::string, std::string>> profileEntries(const std::string& section,
                                                                const std::string& file) {
  std::vector<std::pair<std::string, std::string>> out;
  Profile profile = readProfile(file.c_str());
  for (const Line* e : profile.entries(section)) out.emplace_back(e->name, unquote(e->value));
  return out;
}

}  // namespace detail
}  // namespace plat
