#include "sampleeditor/set_file.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <utility>

#include "Ostrakit/zkFile.h"
#include "platform/automation_error.h"
#include "platform/codepage.h"
#include "platform/file_size.h"
#include "platform/paths.h"
#include "platform/profile.h"
#include "platform/replace_file.h"

namespace stich {

namespace zks {
std::string ClassSection(int32_t c) { return "Class" + std::to_string(c); }
std::string RoiSection(int32_t r) { return "ROI" + std::to_string(r); }
}  // namespace zks

int32_t ParseWholeNumber(std::string_view text) {
  std::string_view t = text;
  while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.remove_prefix(1);
  while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.remove_suffix(1);
  if (!t.empty() && t.front() == '+') t.remove_prefix(1);
  int32_t value = 0;
  auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
  if (ec == std::errc::result_out_of_range) ostrakit::raiseRuntimeError(ostrakit::errOverflow, text);
  if (t.empty() || ec != std::errc() || end != t.data() + t.size())
    ostrakit::raiseRuntimeError(ostrakit::errTypeMismatch, text);
  return value;
}

void CheckSetCounts(const std::string& path, int32_t pictures, int32_t regions, int32_t classes) {
  const std::string found = plat::findPathNoCase(path);
  std::error_code ec;
  const auto size = std::filesystem::file_size(found.empty() ? path : found, ec);
  const int64_t bytes = ec ? 0 : static_cast<int64_t>(size);
  const std::pair<int32_t, const char*> counts[] = {{pictures, zks::Items}, {regions, zks::ROIs}, {classes, zks::Classes}};
  for (const auto& [n, key] : counts)
    if (!plat::FileSize(n).fitsIn(bytes)) ostrakit::raiseRuntimeError(ostrakit::errInvalidCall, key);
  if (!plat::FileSize(pictures).times(std::max(regions, 1)).fitsIn(bytes))
    ostrakit::raiseRuntimeError(ostrakit::errInvalidCall, zks::ROIs);
}

SampleSetReader::SampleSetReader(const std::string& path)
    : file_(path), found_(!path.empty() && !plat::findPathNoCase(path).empty()) {}

std::string SampleSetReader::Text(std::string_view section, std::string_view key,
                                  const std::string& def) const {
  return file_.Value(section, key, def);
}

std::string SampleSetReader::FreeText(std::string_view section, std::string_view key,
                                      const std::string& def) const {
  std::string stored = file_.Value(section, key);
  return stored.empty() ? def : DecodeLineBreaks(stored);
}

int32_t SampleSetReader::Number(std::string_view section, std::string_view key, int32_t def) const {
  std::string stored = file_.Value(section, key);
  return stored.empty() ? def : ParseWholeNumber(stored);
}

void SampleSetWriter::Section(std::string_view name) { pending_ = name; }

ValueFault FaultOfValue(std::string_view value, plat::TextForm form, ReadBy reader) {
  // A line break would end the value early and start a line of its own in the file.
  if (value.find_first_of("\r\n") != std::string_view::npos) return ValueFault::LineBreak;
  // A character the form lacks would be stored as another one.
  if (form == plat::TextForm::Cp1252 ? !plat::holdsInCp1252(value) : !plat::isUtf8(value)) return ValueFault::CodePage;
  if (value.find('\0') != std::string_view::npos) return ValueFault::Nul;
  // The editor's reader trims blanks, the others blanks and tabs.
  const auto trimmed = [reader](char c) { return c == ' ' || (c == '\t' && reader != ReadBy::Editor); };
  if (!value.empty() && (trimmed(value.front()) || trimmed(value.back()))) return ValueFault::EndBlank;
  // The editor's and the model's readers keep a pair of quotes round a value, the processors'
  // profile reader takes it off.
  if (reader == ReadBy::Everyone && plat::profileValueText(value).size() != value.size()) return ValueFault::Quotes;
  return ValueFault::None;
}

ValueFault FaultOfFreeText(std::string_view text, plat::TextForm form, ReadBy reader) {
  if (!ostrakit::HoldsAsFreeText(text)) return ValueFault::LoneBreak;
  return FaultOfValue(EncodeLineBreaks(text), form, reader);
}

ValueFault FaultOfPicturePath(std::string_view path) {
  // A location kept as stored (its picture not found) is written back as it was read.
  if (!path.starts_with('/')) return ValueFault::None;
  return path.find('\\') != std::string_view::npos ? ValueFault::Separator : ValueFault::None;
}

namespace {

[[noreturn]] void refuseValue(std::string_view key, std::string_view value) {
  ostrakit::raiseRuntimeError(ostrakit::errInvalidCall,
                              std::string(key) + " = \"" + ostrakit::ReplaceLineBreaks(value, "↵") + "\"");
}

}  // namespace

void SampleSetWriter::Key(std::string_view key, std::string_view value) {
  if (FaultOfValue(value, form_.form, ReadBy::Editor) != ValueFault::None) refuseValue(key, value);
  if (!pending_.empty()) {
    if (!text_.empty()) text_ += "\r\n";
    text_ += "[" + pending_ + "]\r\n";
    pending_.clear();
  }
  text_ += key;
  text_ += "=";
  text_ += value;
  text_ += "\r\n";
}

void SampleSetWriter::FreeText(std::string_view key, std::string_view value) {
  if (FaultOfFreeText(value, form_.form, ReadBy::Editor) != ValueFault::None) refuseValue(key, value);
  Key(key, EncodeLineBreaks(value));
}

void SampleSetWriter::Key(std::string_view key, int32_t value) { Key(key, std::to_string(value)); }

std::string SampleSetWriter::Bytes() const {
  // Every value was checked as it was added: the whole text converts, unless the file the set was
  // read from refuses every save.
  plat::FileInForm file = plat::fileInForm(form_, text_);
  if (!file.ok()) throw plat::AutomationError(ostrakit::errInvalidCall, ostrakit::kErrorSource, file.refusal);
  return std::move(file.bytes);
}

void SampleSetWriter::Save(const std::string& path) const {
  zkFile files;
  std::string folder = files.GetPath(path);
  if (!folder.empty()) files.zkMkDirMulti(folder);
  // An existing set is replaced under its own name, whatever the letter case of the name asked for.
  const std::string existing = plat::findPathNoCase(path);
  const std::string target = existing.empty() ? plat::nativePath(path) : existing;
  if (const int cause = plat::replaceFile(target, Bytes()); cause != 0) throw plat::FileWriteFailure(target, cause);
}

namespace {

// The picture number a key line names, 0 for any other line.
int32_t pictureKey(std::string_view line) {
  const size_t eq = line.find('=');
  if (eq == std::string_view::npos) return 0;
  std::string_view k = line.substr(0, eq);
  while (!k.empty() && k.front() == ' ') k.remove_prefix(1);
  while (!k.empty() && k.back() == ' ') k.remove_suffix(1);
  if (k.empty() || k.front() == '0') return 0;
  int32_t n = 0;
  const auto [end, ec] = std::from_chars(k.data(), k.data() + k.size(), n);
  return ec == std::errc() && end == k.data() + k.size() ? n : 0;
}

bool startsNoCase(std::string_view text, std::string_view start) {
  return text.size() >= start.size() && plat::iequals(text.substr(0, start.size()), start);
}

}  // namespace

std::string RemovePictureFromSet(std::string_view bytes, int32_t key, int32_t count) {
  enum class In { Other, Common, Pictures };
  In in = In::Other;
  std::string out;
  out.reserve(bytes.size());
  for (size_t start = 0; start < bytes.size();) {
    size_t end = bytes.find_first_of("\r\n", start);
    size_t next = end == std::string_view::npos ? bytes.size() : end + 1;
    if (end != std::string_view::npos && bytes[end] == '\r' && next < bytes.size() && bytes[next] == '\n') ++next;
    if (end == std::string_view::npos) end = bytes.size();
    const std::string_view line = bytes.substr(start, end - start);
    const std::string_view ending = bytes.substr(end, next - end);
    start = next;
    std::string_view t = line;
    while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.remove_prefix(1);
    while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.remove_suffix(1);
    if (t.size() >= 2 && t.front() == '[' && t.back() == ']') {
      const std::string_view name = t.substr(1, t.size() - 2);
      const bool region = startsNoCase(name, "ROI") && name.size() > 3 &&
                          std::all_of(name.begin() + 3, name.end(), [](char c) { return c >= '0' && c <= '9'; });
      in = plat::iequals(name, zks::Common)                                          ? In::Common
           : plat::iequals(name, zks::Items) || plat::iequals(name, zks::ItemDescr) || region ? In::Pictures
                                                                                     : In::Other;
      out.append(line).append(ending);
      continue;
    }
    const int32_t k = pictureKey(line);
    if (in == In::Pictures && k == key) continue;
    if (in == In::Pictures && k > key && k <= count) {
      // The number is the key's text, after the blanks before it.
      const std::string number = std::to_string(k);
      const size_t at = line.find(number);
      out.append(line.substr(0, at)).append(std::to_string(k - 1)).append(line.substr(at + number.size())).append(ending);
      continue;
    }
    if (const size_t eq = line.find('='); in == In::Common && eq != std::string_view::npos) {
      std::string_view name = line.substr(0, eq);
      while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
      while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
      if (plat::iequals(name, zks::Items)) {
        // The count takes the place of the old one; the blanks round it stay as they were.
        size_t from = eq + 1, to = line.size();
        while (from < to && (line[from] == ' ' || line[from] == '\t')) ++from;
        while (to > from && (line[to - 1] == ' ' || line[to - 1] == '\t')) --to;
        out.append(line.substr(0, from)).append(std::to_string(count - 1)).append(line.substr(to)).append(ending);
        continue;
      }
    }
    out.append(line).append(ending);
  }
  return out;
}

std::string ResolveLocation(std::string_view location, std::string_view dataFolder) {
  return zkFile().zkDir(location, dataFolder);
}

std::string RelativeLocation(std::string_view path, std::string_view dataFolder) {
  // Only a full path of this system is made relative; a location kept as stored stays as it is
  if (!path.starts_with('/')) return std::string(path);
  std::string relative;
  try {
    relative = zkFile().zkPathRelativePathTo(dataFolder, path, plat::FILE_ATTRIBUTE_DIRECTORY,
                                             plat::FILE_ATTRIBUTE_DIRECTORY);
  } catch (const plat::AutomationError&) {
    // A path longer than the relative-path function takes has no relative form; it is stored
    // as it is rather than failing the whole write.
    return std::string(path);
  }
  if (relative.empty()) return std::string(path);
  std::replace(relative.begin(), relative.end(), '/', '\\');
  return relative;
}

}  // namespace stich
