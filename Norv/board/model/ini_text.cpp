#include "ini_text.h"

#include <stdexcept>

#include "board/texts.h"
#include "platform/codepage.h"
#include "platform/paths.h"
#include "platform/text_lines.h"
#include "procdb/convert.h"
#include "procdb/errors.h"
#include "procdb/texts.h"

namespace board::detail {

namespace {

std::string sectionLine(std::string_view section) {
  return "[" + procdb::toUpperAscii(section) + "]";
}

// A line "[NAME]", blanks around it removed: the start of a section.
bool isHeader(const std::string& trimmed) {
  return trimmed.size() >= 2 && trimmed.front() == '[' && trimmed.back() == ']';
}

}  // namespace

std::string HoldsUnheld(plat::TextForm form) {
  if (form == plat::TextForm::Cp1252) return Text(kTxtHoldsCharacters);
  return Text(kTxtHoldsBytesNoUtf8, {plat::textFormName(form)});
}

IniReader::IniReader(std::string_view bytes) {
  // Lines end at CR LF, LF or CR alone (as an old Mac editor writes them); after a UTF-8
  // byte-order mark the text is UTF-8, as the profile and ini readers take it.
  const plat::FileText text(bytes);
  form_ = text.writtenForm();
  readRefusal_ = text.readRefusal();
  const std::string_view raw = text.raw();
  const auto take = [this](std::string line) {
    // A blank line between the first and the last counts for no lookup: only the last of a run
    // is held, so that empty lines cost no memory each.
    if (lines_.size() > 1 && procdb::trimBlanks(lines_.back()).empty()) lines_.pop_back();
    if (!line.empty() && line.front() == '[')
      sections_.emplace(procdb::toUpperAscii(line), lines_.size());
    if (const std::string t = procdb::trimBlanks(line); isHeader(t)) {
      lastSection_ = t.substr(1, t.size() - 2);
      lastSectionLine_ = lines_.size();
    }
    lines_.push_back(std::move(line));
  };
  plat::LineCursor cursor(raw);
  for (std::string_view line; cursor.next(line);) take(text.utf8(line));
  // What follows the last line end is a line of its own: empty when the text ends with one.
  if (raw.empty() || raw.back() == '\n' || raw.back() == '\r') take({});
  finished_ = lines_.back().empty();
}

std::vector<std::string> IniReader::keysFrom(size_t headerLine) const {
  std::vector<std::string> keys;
  for (size_t i = headerLine + 1; i < lines_.size(); ++i) {
    const std::string line = procdb::trimBlanks(lines_[i]);
    if (isHeader(line)) break;
    const size_t eq = line.find('=');
    if (eq == std::string::npos) continue;
    if (i + 1 == lines_.size() && !finished_ && procdb::trimBlanks(std::string_view(line).substr(eq + 1)).empty())
      continue;
    keys.push_back(procdb::trimBlanks(std::string_view(line).substr(0, eq)));
  }
  return keys;
}

std::vector<std::string> IniReader::LastSectionKeys() const {
  if (lastSection_.empty()) return {};
  return keysFrom(lastSectionLine_);
}

std::optional<std::pair<std::string, std::string>> IniReader::UnfinishedLastEntry() const {
  if (finished_ || lastSection_.empty() || lines_.size() - 1 == lastSectionLine_) return std::nullopt;
  const std::string line = procdb::trimBlanks(lines_.back());
  const size_t eq = line.find('=');
  if (eq == std::string::npos) return std::nullopt;
  return std::pair{procdb::trimBlanks(std::string_view(line).substr(0, eq)),
                   procdb::trimBlanks(std::string_view(line).substr(eq + 1))};
}

bool IniReader::IsLastSection(std::string_view section) const {
  return !lastSection_.empty() && plat::iequals(lastSection_, section);
}

std::vector<std::string> IniReader::Keys(std::string_view section) const {
  const auto found = sections_.find(sectionLine(section));
  return found == sections_.end() ? std::vector<std::string>{} : keysFrom(found->second);
}

bool IniReader::HasSection(std::string_view section) const {
  return sections_.count(sectionLine(section)) != 0;
}

const std::string& IniReader::FirstLine() const { return lines_.front(); }

std::string IniReader::Get(std::string_view section, std::string_view key,
                           std::string_view def) const {
  const auto found = sections_.find(sectionLine(section));
  if (found == sections_.end()) return std::string(def);
  const std::string wanted = procdb::trimBlanks(key);
  for (size_t i = found->second + 1; i < lines_.size(); ++i) {
    const std::string line = procdb::trimBlanks(lines_[i]);
    if (isHeader(line)) break;
    const size_t eq = line.find('=');
    if (eq == std::string::npos) continue;
    if (!plat::iequals(procdb::trimBlanks(std::string_view(line).substr(0, eq)), wanted)) continue;
    std::string value = procdb::trimBlanks(std::string_view(line).substr(eq + 1));
    return value.empty() ? std::string(def) : value;
  }
  return std::string(def);
}

void IniWriter::Set(std::string_view section, std::string_view key, std::string_view value) {
  for (std::string_view t : {section, key, value})
    if (t.find_first_of("\r\n") != std::string_view::npos)
      throw procdb::ValueNotKept("brdSave", Text(kTxtLineBreakInValue, {section, key}));
  // A text the file's form cannot hold is refused, never written as '?'.
  for (std::string_view name : {section, key})
    if (const plat::FileInForm held = plat::fileInForm(form_.form, name); !held.ok())
      throw procdb::ValueNotKept("brdSave", form_.form == plat::TextForm::Cp1252
                                                ? procdb::Text(procdb::kTxtNotInCodePage, {name, plat::encodeCp1252(name).unheld})
                                                : held.refusal);
  if (!plat::fileInForm(form_.form, value).ok())
    throw procdb::ValueNotKept(
        "brdSave", Text(kTxtTextFormatRefused, {Text(kTxtEntryHasValue, {section, key, value, HoldsUnheld(form_.form)})}));
  const std::string upper = procdb::toUpperAscii(section);
  auto found = index_.find(upper);
  if (found == index_.end()) {
    found = index_.emplace(upper, sections_.size()).first;
    sections_.push_back({std::string(section), {}});
  }
  auto& entries = sections_[found->second].entries;
  for (auto& [k, v] : entries) {
    if (plat::iequals(k, key)) {
      v = value;
      return;
    }
  }
  entries.emplace_back(std::string(key), std::string(value));
}

std::string IniWriter::Bytes() const {
  std::string text = firstLine_ + "\r\n";
  for (const Section& s : sections_) {
    text += "[" + s.name + "]\r\n";
    for (const auto& [k, v] : s.entries) text += k + "=" + v + "\r\n";
  }
  // Set let only texts through that the form holds: what is refused here is the file the workspace
  // was read from.
  plat::FileInForm bytes = plat::fileInForm(form_, text);
  if (!bytes.ok()) throw procdb::ValueNotKept("brdSave", Text(kTxtTextFormatRefused, {bytes.refusal}));
  return std::move(bytes.bytes);
}

}  // namespace board::detail
