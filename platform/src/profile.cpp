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
#include <memory>
#include <new>
#include <optional>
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

// One line of a profile file, its parts views into its text (as UTF-8).
struct Line {
  enum Kind { Blank, Comment, Section, Entry } kind = Blank;
  std::string_view name;   // section name or key, trimmed
  std::string_view value;  // trimmed, quotes kept
  bool hasEquals = false;
};

Line parseLine(std::string_view text) {
  Line line;
  std::string_view t = trim(text);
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

// An entry of a section as the list readers give it.
struct EntryText {
  std::string name;
  std::string value;  // quotes kept
  bool hasEquals;
};

// The lines of the sections of one name: the header, the end (the next header or the end of the
// file), the line after the last entry, the line after the last line that is not blank, and the
// lines of the entries of one key.
struct Span {
  size_t header = 0;
  size_t end = 0;
  size_t afterLastEntry = 0;
  size_t contentEnd = 0;
  std::vector<size_t> keyLines;
  std::string firstKeyName;  // the key as the file spells it, in its first line
};

// A change of a file as it is written: the lines in `dropped` (ranges of line numbers from 0, in
// order) are left out, and `inserted` (UTF-8) goes before the line `insertAt` (the number of lines:
// at the end).
struct Edit {
  std::vector<std::pair<size_t, size_t>> dropped;
  size_t insertAt = npos;
  std::vector<std::string> inserted;
};

// One profile file as its bytes, read in place line by line: what it costs is the file and, for a
// write, the file written, never a record per line.
class Profile {
 public:
  enum class Load { Ok, Missing, Error };

  Load load(const std::string& path) {
    data_.reset();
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
      data_ = std::make_unique<Data>(std::move(bytes));
    } catch (const std::bad_alloc&) {
      if (f != nullptr) std::fclose(f);
      data_.reset();
      return Load::Error;
    }
    form_ = data_->text.form();
    return Load::Ok;
  }

  // Whether the file, in the form it is written in, can hold the text: after a mark any UTF-8;
  // otherwise every character must have its byte in Windows-1252.
  bool holds(std::string_view s) const {
    std::string scratch;
    return appendInForm(form_, s, scratch);
  }
  // The refusal of every write when the file's bytes are not of the form its mark says (naming the
  // line and the form), or when it is in a form that is not read (UTF-32); empty otherwise.
  std::string refusal() const { return data_ ? data_->text.writtenForm().refusal : std::string(); }

  // Turns the file into UTF-8 after a byte-order mark: the next save writes the whole file so.
  void becomeUtf8() {
    if (form_ == TextForm::Cp1252) form_ = TextForm::Utf8;
  }

  // The stored value of the first such key in the first section of that name (quotes kept).
  std::optional<std::string> value(std::string_view section, std::string_view key) const {
    const std::string_view wanted = trim(key);
    std::optional<std::string> found;
    bool inside = false;
    forEachLine([&](size_t, const Line& l, std::string_view) {
      if (l.kind == Line::Section) {
        if (inside) return false;
        inside = iequals(l.name, trim(section));
      } else if (inside && l.kind == Line::Entry && iequals(l.name, wanted)) {
        found.emplace(l.value);
        return false;
      }
      return true;
    });
    return found;
  }

  // The entries of the first section of that name.
  std::vector<EntryText> entries(std::string_view section) const {
    std::vector<EntryText> out;
    bool inside = false;
    forEachLine([&](size_t, const Line& l, std::string_view) {
      if (l.kind == Line::Section) {
        if (inside) return false;
        inside = iequals(l.name, trim(section));
      } else if (inside && l.kind == Line::Entry) {
        out.push_back({std::string(l.name), std::string(l.value), l.hasEquals});
      }
      return true;
    });
    return out;
  }

  // The names of the sections, each once (in the letter case of its first header).
  std::vector<std::string> sectionNames() const {
    const auto before = [](const std::string& a, const std::string& b) { return icompare(a, b) < 0; };
    std::set<std::string, decltype(before)> seen(before);
    std::vector<std::string> names;
    forEachLine([&](size_t, const Line& l, std::string_view) {
      if (l.kind == Line::Section && seen.emplace(l.name).second) names.emplace_back(l.name);
      return true;
    });
    return names;
  }

  // Gives the key the value (as stored) in its line, or adds it after the last entry of the first
  // section of that name, or adds the section at the end.
  bool setValue(const std::string& path, std::string_view section, std::string_view key, std::string_view value) {
    Edit edit;
    const std::vector<Span> found = spans(section, key, false);
    if (found.empty()) {
      edit = appendedSection(section);
      edit.inserted.push_back(std::string(trim(key)) + "=" + std::string(value));
    } else if (const Span& s = found.front(); !s.keyLines.empty()) {
      edit.dropped.emplace_back(s.keyLines.front(), s.keyLines.front() + 1);
      edit.insertAt = s.keyLines.front();
      edit.inserted.push_back(s.firstKeyName + "=" + std::string(value));
    } else {
      edit.insertAt = s.afterLastEntry;
      edit.inserted.push_back(std::string(trim(key)) + "=" + std::string(value));
    }
    return save(path, edit);
  }

  // Removes every section of that name with its lines; nothing there is no change.
  bool deleteSection(const std::string& path, std::string_view section) {
    Edit edit;
    for (const Span& s : spans(section, {}, true)) edit.dropped.emplace_back(s.header, s.end);
    return edit.dropped.empty() || save(path, edit);
  }

  // Removes the key from every section of that name; nothing there is no change.
  bool deleteKey(const std::string& path, std::string_view section, std::string_view key) {
    Edit edit;
    for (const Span& s : spans(section, key, true))
      for (size_t k : s.keyLines) edit.dropped.emplace_back(k, k + 1);
    return edit.dropped.empty() || save(path, edit);
  }

  // Replaces the lines of the first section of that name (up to its trailing blank lines) by
  // `entries`; appends the section when it is missing.
  bool replaceSection(const std::string& path, std::string_view section, const std::vector<std::string>& entries) {
    Edit edit;
    const std::vector<Span> found = spans(section, {}, false);
    if (found.empty()) {
      edit = appendedSection(section);
    } else {
      const Span& s = found.front();
      if (s.contentEnd > s.header + 1) edit.dropped.emplace_back(s.header + 1, s.contentEnd);
      edit.insertAt = s.header + 1;
    }
    edit.inserted.insert(edit.inserted.end(), entries.begin(), entries.end());
    return save(path, edit);
  }

 private:
  struct Data {
    // A file of UTF-16 is held as its UTF-8 text alone: its bytes are given back once converted.
    // One that is not read (UTF-32) holds nothing.
    explicit Data(std::string b) : bytes(std::move(b)), text(bytes) {
      if (text.holdsItsText() || !text.readable()) std::string().swap(bytes);
    }
    std::string bytes;
    FileText text;  // views into bytes, or holds the converted text
  };

  // Calls f(number, line, its raw text) for each line in order, the line's parts as UTF-8, until f
  // gives false. Lines of ASCII (nearly all of them) are taken in place.
  template <typename F>
  void forEachLine(F&& f) const {
    if (!data_) return;
    const FileText& text = data_->text;
    const bool decode = !text.holdsUtf8() || text.flawedLine() != 0;
    std::string scratch;
    LineCursor lines(text.raw());
    size_t number = 0;
    for (std::string_view raw; lines.next(raw); ++number) {
      std::string_view line = raw;
      if (decode && std::any_of(raw.begin(), raw.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; })) {
        scratch = text.utf8(raw);
        line = scratch;
      }
      if (!f(number, parseLine(line), raw)) return;
    }
  }

  // The sections of that name (only the first unless `all`), with the lines of `key` in them.
  std::vector<Span> spans(std::string_view section, std::string_view key, bool all) const {
    std::vector<Span> out;
    const std::string_view wanted = trim(key);
    bool inside = false;
    lineCount_ = 0;
    lastBlank_ = true;
    forEachLine([&](size_t i, const Line& l, std::string_view) {
      lineCount_ = i + 1;
      lastBlank_ = l.kind == Line::Blank;
      if (l.kind == Line::Section) {
        if (inside) out.back().end = i;
        if (inside && !all) return false;
        inside = iequals(l.name, trim(section));
        if (inside) out.push_back({i, npos, i + 1, i + 1, {}, {}});
      } else if (inside && l.kind != Line::Blank) {
        Span& s = out.back();
        s.contentEnd = i + 1;
        if (l.kind != Line::Entry) return true;
        s.afterLastEntry = i + 1;
        if (!wanted.empty() && iequals(l.name, wanted)) {
          if (s.keyLines.empty()) s.firstKeyName = l.name;
          s.keyLines.push_back(i);
        }
      }
      return true;
    });
    if (inside) out.back().end = lineCount_;
    return out;
  }

  // The edit that adds the section's header at the end, after a blank line.
  Edit appendedSection(std::string_view section) const {
    Edit edit;
    edit.insertAt = lineCount_;
    if (!lastBlank_) edit.inserted.emplace_back();
    edit.inserted.push_back("[" + std::string(trim(section)) + "]");
    return edit;
  }

  // Writes the file with the edit, each line ended by CR LF, in the form it was read in (or
  // widened to): a file read as UTF-8 or UTF-16 after its mark is written so again, whole. A file
  // whose written form refuses every save (its bytes are not of the form its mark says, or it is
  // UTF-32) is never written: what was read would not give its bytes back. A text the form cannot
  // hold refuses the write; the file stays as it was.
  bool save(const std::string& path, const Edit& edit) const {
    if (!refusal().empty()) return false;
    std::string out(textFormMark(form_));
    std::string lineEnd;
    appendInForm(form_, "\r\n", lineEnd);
    const bool asRead = !data_ || (form_ == data_->text.form() && form_ != TextForm::Utf16LE && form_ != TextForm::Utf16BE);
    const auto insert = [&] {
      for (const std::string& l : edit.inserted) {
        if (!appendInForm(form_, l, out)) return false;
        out += lineEnd;
      }
      return true;
    };
    try {
      const bool utf16 = form_ == TextForm::Utf16LE || form_ == TextForm::Utf16BE;
      out.reserve((data_ ? data_->text.raw().size() * (utf16 ? 2 : 1) : 0) + 256);
      bool held = true;
      size_t seen = 0;
      auto dropped = edit.dropped.begin();
      std::string scratch;
      forEachLine([&](size_t i, const Line&, std::string_view raw) {
        seen = i + 1;
        if (i == edit.insertAt && !(held = insert())) return false;
        while (dropped != edit.dropped.end() && i >= dropped->second) ++dropped;
        if (dropped != edit.dropped.end() && i >= dropped->first) return true;
        if (asRead) {
          out += raw;
        } else if (!appendInForm(form_, data_->text.holdsUtf8() ? raw : (scratch = cp1252ToUtf8(raw)), out)) {
          return held = false;
        }
        out += lineEnd;
        return true;
      });
      if (!held || (edit.insertAt >= seen && !insert())) return false;
      return writeFile(path, out);
    } catch (const std::bad_alloc&) {
      return false;
    }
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

  std::unique_ptr<Data> data_;  // none for a missing file
  TextForm form_ = TextForm::Cp1252;
  // Of the last spans(): the number of lines, and whether the last one is blank (or there is none).
  mutable size_t lineCount_ = 0;
  mutable bool lastBlank_ = true;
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
    for (const EntryText& e : profile.entries(section))
      lines.push_back(e.hasEquals ? e.name + "=" + e.value : e.name);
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
    for (EntryText& e : profile.entries(section)) keys.push_back(std::move(e.name));
    return copyList(keys, buf, size);
  }
  if (const std::optional<std::string> v = profile.value(section, key)) return copyValue(unquote(*v), buf, size);
  return copyValue(trimRight(def != nullptr ? def : ""), buf, size);
}

uint32_t GetPrivateProfileInt(const char* section, const char* key, int def, const char* file) {
  if (section == nullptr || key == nullptr) return static_cast<uint32_t>(def);
  Profile profile = readProfile(file);
  const std::optional<std::string> stored = profile.value(section, key);
  std::string_view v = stored ? unquote(*stored) : std::string_view();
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
  if (key == nullptr) return profile.deleteSection(path, section);
  if (value == nullptr) return profile.deleteKey(path, section, key);
  return profile.setValue(path, section, key, storedValue(value));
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
  return profile.replaceSection(path, section, entries);
}

std::string_view profileValueText(std::string_view stored) { return unquote(stored); }

std::string ProfileReadRefusal(const char* file) {
  const std::string path = profilePath(file, false);
  if (path.empty()) return {};
  // The form is told by the mark, which the first bytes hold.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return {};
  char start[4];
  const ssize_t n = ::read(fd, start, sizeof start);
  ::close(fd);
  return n > 0 ? FileText(std::string_view(start, static_cast<size_t>(n))).readRefusal() : std::string();
}

namespace detail {

bool storeProfileString(const std::string& section, const std::string& key, const std::string& value,
                        const std::string& file) {
  return writeProfileString(section.c_str(), key.c_str(), value.c_str(), file.c_str(), true);
}

std::string profileFlaw(const std::string& file) { return readProfile(file.c_str()).refusal(); }

std::optional<std::string> profileValue(const std::string& section, const std::string& key,
                                        const std::string& file) {
  Profile profile = readProfile(file.c_str());
  const std::optional<std::string> stored = profile.value(section, key);
  if (!stored) return std::nullopt;
  return std::string(unquote(*stored));
}

std::vector<std::pair<std::string, std::string>> profileEntries(const std::string& section,
                                                                const std::string& file) {
  std::vector<std::pair<std::string, std::string>> out;
  Profile profile = readProfile(file.c_str());
  for (const EntryText& e : profile.entries(section)) out.emplace_back(e.name, unquote(e.value));
  return out;
}

}  // namespace detail
}  // namespace plat
