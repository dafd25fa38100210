// The hierarchical ini file: reading a tree of sections and keys, and writing it back.
#include "Ostrakit/zkIniFile.h"
#include "fileio.h"
#include "platform/codepage.h"
#include "platform/text_lines.h"
#include "text.h"

using namespace ostrakit;

std::string ostrakit::iniKey(std::string_view name) { return lowerText(name); }

std::string zkIniParameter::Value(std::string_view sDefault) const {
  return value_.empty() ? std::string(sDefault) : value_;
}

zkIniSection::zkIniSection()
    : parameters_(std::make_unique<zkIniParameters>()), sections_(std::make_unique<zkIniSections>()) {}

zkIniSection::~zkIniSection() = default;

zkIniParameters& zkIniSection::Parameter() {
  if (!parameters_) parameters_ = std::make_unique<zkIniParameters>();
  return *parameters_;
}

const zkIniParameters& zkIniSection::Parameter() const {
  static const zkIniParameters none;
  return parameters_ ? *parameters_ : none;
}

void zkIniSection::Parameter(std::unique_ptr<zkIniParameters> parameters) { parameters_ = std::move(parameters); }

void zkIniSection::Section(std::unique_ptr<zkIniSections> sections) {
  sections_ = sections ? std::move(sections) : std::make_unique<zkIniSections>();
}

namespace {

std::string_view trimEnd(std::string_view s) {
  size_t n = s.size();
  while (n > 0 && isBlankOrTab(s[n - 1])) --n;
  return s.substr(0, n);
}

std::string_view trimStart(std::string_view s) {
  size_t n = 0;
  while (n < s.size() && isBlankOrTab(s[n])) ++n;
  return s.substr(n);
}

bool isHeader(std::string_view t) { return t.size() >= 2 && t.front() == '[' && t.back() == ']'; }

// A line with "=" that is not a section header (once its braces are cut) is a key line: braces at
// its end belong to the value.
bool isKeyLine(std::string_view t) {
  if (t.find('=') == std::string_view::npos) return false;
  while (!t.empty() && (t.back() == '{' || t.back() == '}')) t = trimEnd(t.substr(0, t.size() - 1));
  return !isHeader(t);
}

class IniReader {
 public:
  // Reads the file's bytes in place, one line at a time: the file is held once, and a line costs
  // only while it is read.
  // A file of a form that is not read (UTF-32) raises error 75 naming it and its form.
  IniReader(std::string_view bytes, bool hideComments, std::string_view name)
      : text_(bytes), lines_(text_.raw()), hideComments_(hideComments) {
    if (!text_.readable())
      raiseRuntimeError(errPathFileAccess,
                        (name.empty() ? std::string() : "\"" + std::string(name) + "\": ") + text_.readRefusal());
  }

  plat::FileForm form() const { return text_.writtenForm(); }

  // Reads the lines of one level, owned by `owner`, up to its closing brace or the file's end.
  void level(zkIniSection& owner) {
    if (depth_ >= zkIniFile::kMaxDepth) raiseRuntimeError(errOutOfStack);
    ++depth_;
    struct Leave {
      int& depth;
      ~Leave() { --depth; }
    } leave{depth_};
    zkIniSection* current = &owner;
    for (std::string_view raw; lines_.next(raw);) {
      std::string line = text_.utf8(raw);
      std::string_view t = trimSpace(line);
      if (t.empty() || (hideComments_ && t.front() == ';')) continue;
      bool open = false;
      bool close = false;
      if (!isKeyLine(t)) {
        if (t.ends_with('{')) {
          t = trimEnd(t.substr(0, t.size() - 1));
          open = true;
        }
        if (t.ends_with('}')) {
          t = trimEnd(t.substr(0, t.size() - 1));
          close = true;
        }
      }
      if (isHeader(t)) {
        current = &owner.Section().Add(trimSpace(t.substr(1, t.size() - 2)));
        current->FoundInFile = true;
        if (open) level(*current);
      } else if (open) {
        level(*current);
      } else if (!t.empty()) {
        addKey(*current, t);
      }
      if (close) return;
    }
  }

 private:
  void addKey(zkIniSection& section, std::string_view t) {
    size_t eq = t.find('=');
    std::string_view name = eq == std::string_view::npos ? t : trimEnd(t.substr(0, eq));
    std::string value(eq == std::string_view::npos ? std::string_view() : trimStart(t.substr(eq + 1)));
    if (hideComments_) {
      size_t semicolon = value.find(';');
      if (semicolon != std::string::npos) value = std::string(trimEnd(value.substr(0, semicolon)));
    }
    zkIniParameter& p = section.Parameter().Add(name);
    p.SetValue(std::move(value));
    p.FoundInFile = true;
  }

  plat::FileText text_;
  plat::LineCursor lines_;
  bool hideComments_;
  int depth_ = 0;  // levels being read; the root's is the first
};

class IniWriter {
 public:
  void section(const zkIniSection& x) {
    bool named = !x.Name.empty();
    bool nested = named && x.Section().Count() > 0;
    if (named) line(indent_ + "[" + x.Name + "]");
    if (nested) {
      line(indent_ + "{");
      indent_ += '\t';
    }
    for (const zkIniParameter& p : x.Parameter()) line(indent_ + p.Name + "=" + p.Value());
    if (named || x.Parameter().Count() > 0) line({});
    for (const zkIniSection& child : x.Section()) {
      section(child);
      line({});
    }
    if (nested) {
      indent_.pop_back();
      line(indent_ + "}");
    }
  }
  // The file's bytes in that form. A character the form cannot hold (in Windows-1252 one the code
  // page lacks) is refused naming its line, and a tree read from a file that refuses every save
  // (its bytes not of the form its mark said) with that refusal, before the file is touched.
  std::string bytes(const plat::FileForm& form) const {
    plat::FileInForm file = plat::fileInForm(form, text_);
    if (!file.ok()) throw plat::AutomationError(errInvalidCall, kErrorSource, file.refusal);
    return std::move(file.bytes);
  }

 private:
  // A character that would end the line early or that a line cannot hold (CR, LF, NUL in a section
  // name, key or value) is refused naming the line.
  void line(const std::string& s) {
    if (const std::string why = plat::lineRefusalText(s); !why.empty())
      throw plat::AutomationError(errInvalidCall, kErrorSource, why);
    text_ += s + "\r\n";
  }

  std::string indent_;
  std::string text_;
};

}  // namespace

zkIniFile::zkIniFile() { root_.FoundInFile = true; }

zkIniSections& zkIniFile::Section() {
  if (AutoLoad && !loaded_) Load();
  return root_.Section();
}

void zkIniFile::Section(std::unique_ptr<zkIniSections> sections) {
  if (AutoLoad && !loaded_) Load();
  root_.Section(std::move(sections));
}

void zkIniFile::Load(const std::string& sFileName) { Load2(sFileName, false, false); }

void zkIniFile::Load2(const std::string& sFileName, bool fHideComments, bool /*fAutoReLoad*/) {
  if (!sFileName.empty()) FileName = sFileName;
  if (FileName.empty()) return;
  const std::string bytes = readFile(FileName);
  IniReader reader(bytes, fHideComments, FileName);
  hideComments_ = fHideComments;
  form_ = reader.form();
  reader.level(root_);
  loaded_ = true;
}

void zkIniFile::LoadText(std::string_view bytes) {
  IniReader reader(bytes, false, {});
  hideComments_ = false;
  form_ = reader.form();
  reader.level(root_);
  loaded_ = true;
}

void zkIniFile::Save(const std::string& sFileName) {
  if (!sFileName.empty()) FileName = sFileName;
  if (FileName.empty()) return;
  IniWriter writer;
  writer.section(root_);
  const std::string bytes = writer.bytes(form_);
  AtomicFile file(FileName);
  file.write(bytes);
  file.commit();
}
