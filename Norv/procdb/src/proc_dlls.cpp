#include "procdb/proc_dlls.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "catalogue_io.h"
#include "platform/codepage.h"
#include "platform/paths.h"
#include "procdb/convert.h"
#include "procdb/date.h"
#include "procdb/descriptions.h"
#include "procdb/errors.h"
#include "procdb/kernel_port.h"
#include "procdb/texts.h"

namespace procdb {

namespace {

constexpr const char* kSource = "zkProcDLLs";
constexpr DateParts kUnknownDate{1990, 1, 1, 1, 1, 1};

std::vector<std::string> split(std::string_view text, std::string_view separator) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;) {
    const size_t at = text.find(separator, start);
    if (at == std::string_view::npos) break;
    parts.emplace_back(text.substr(start, at - start));
    start = at + separator.size();
  }
  parts.emplace_back(text.substr(start));
  return parts;
}

bool endsWithNoCase(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() &&
         plat::iequals(text.substr(text.size() - suffix.size()), suffix);
}

}  // namespace

std::string NameRefusal(std::string_view name) {
  for (size_t i = 0; i < name.size();) {
    const size_t length = plat::utf8CharLength(name, i);
    if (length == 0) return Text(kTxtNameNotUtf8);
    i += length;
  }
  if (const plat::Cp1252Encoding encoded = plat::encodeCp1252(name); !encoded.ok())
    return Text(kTxtNameNotInCodePage, {encoded.unheld});
  // The list's fields are separated by ", ", its lines by line breaks, and a backslash is a
  // folder's end wherever the program takes a path.
  for (const std::string_view separator : {", ", "\r", "\n", "\\"})
    if (name.find(separator) != std::string_view::npos) return Text(kTxtNameHoldsSeparator, {plat::messageText(separator)});
  return {};
}

std::shared_ptr<zkProcDLL> zkProcDLLs::Add(const std::string& name) {
  auto e = std::make_shared<zkProcDLL>();
  e->DLLName = name;
  return items_.Append(std::move(e));
}

bool zkProcDLLs::Exsits(std::string_view name) const { return items_.Contains(name); }

bool zkProcDLLs::Changed() const {
  for (const auto& e : items_)
    if (e->Changed || e->Removed) return true;
  return changed_;
}

void zkProcDLLs::LoadFile() {
  if (updateFie_.empty() || !detail::fileExists(updateFie_)) return;
  std::ifstream in(plat::nativePath(updateFie_), std::ios::binary);
  if (!in) raiseError(kErrFileAccess, kSource, Text(kTxtCannotOpen, {updateFie_}));
  const std::string text = plat::cp1252ToUtf8(std::string(std::istreambuf_iterator<char>(in), {}));
  int32_t lineNumber = 0;
  for (std::string line : split(text, "\n")) {
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (trimBlanks(line).empty()) continue;
    const auto damaged = [&](std::string_view what) {
      raiseError(kErrDamagedLibraryList, kSource,
                 Text(kTxtDamagedLibraryList,
                      {updateFie_, std::to_string(lineNumber) + ": " + std::string(what)}));
    };
    const std::vector<std::string> fields = split(line, ", ");
    if (fields.size() < 3) damaged(line);
    if (Exsits(fields[0])) damaged(Text(kTxtDuplicateKey, {fields[0]}));
    const std::vector<std::string> parts = split(fields[1], "|");
    DateParts date = kUnknownDate;
    if (parts.size() == 6) {
      int values[6];
      bool real = true;
      for (size_t i = 0; i < 6; ++i) {
        const std::optional<double> v = parseNumber(parts[i]);
        if (!v) damaged(fields[1]);
        real = real && *v >= 0 && *v <= 9999;
        values[i] = real ? static_cast<int>(*v) : 0;
      }
      const DateParts read{values[0], values[1], values[2], values[3], values[4], values[5]};
      // A date that names no real moment cannot match a file; it only forces a new probe.
      if (real && read.month >= 1 && read.month <= 12 && read.day >= 1 && read.day <= 31 &&
          read.hour <= 23 && read.minute <= 59 && read.second <= 59)
        date = read;
    }
    const std::optional<double> flag = parseNumber(fields[2]);
    if (!flag) damaged(fields[2]);
    std::optional<double> describer = 1.0;
    if (fields.size() > 3) describer = parseNumber(fields[3]);
    if (!describer) damaged(fields[3]);
    const auto e = Add(fields[0]);
    e->LastChanged = oleDateFromParts(date);
    e->IsProcessorDLL = *flag != 0;
    e->Removed = true;
    e->DescribedBy = static_cast<int32_t>(std::clamp(*describer, 1.0, double{kDescriberVersion}));
  }
}

void zkProcDLLs::FindItems(const std::string& folder) {
  std::string base = plat::nativePath(folder);
  if (!base.empty() && base.back() != '/') base += '/';
  const std::vector<plat::DirEntry> entries = plat::listFolder(base.empty() ? "." : base);
  constexpr uint32_t kSkipped =
      plat::FILE_ATTRIBUTE_DIRECTORY | plat::FILE_ATTRIBUTE_HIDDEN | plat::FILE_ATTRIBUTE_SYSTEM;
  std::vector<std::shared_ptr<zkProcDLL>> changed;
  for (const std::string& extension : extensions_)
    for (const plat::DirEntry& entry : entries) {
      if ((entry.attributes & kSkipped) != 0 || !endsWithNoCase(entry.name, "." + extension)) continue;
      std::string why = NameRefusal(entry.name);
      // The list tells names apart regardless of case, as the folders it was made for do: of
      // files whose names differ only in case, the first in byte order is listed and the others
      // are named and passed over, the same one at every start.
      if (why.empty())
        for (const plat::DirEntry& other : entries)
          if ((other.attributes & kSkipped) == 0 && other.name < entry.name && plat::iequals(other.name, entry.name) &&
              NameRefusal(other.name).empty()) {
            why = Text(kTxtNameSharesEntry, {other.name});
            break;
          }
      if (!why.empty()) {
        const std::string fullPath = base + entry.name;
        const std::optional<DescribeFailure> earlier = remembered_ ? remembered_(fullPath) : std::nullopt;
        refused_.push_back({fullPath, std::move(why), earlier && earlier->kind == DescribeFailure::Kind::NameNotHeld});
        continue;
      }
      if (auto e = itemFound(base, entry.name)) changed.push_back(std::move(e));
    }
  // The changed files are probed once all are found, so that a port can ask them together.
  if (!port_) return;
  std::vector<std::string> paths;
  for (const auto& e : changed) paths.push_back(e->FullPath);
  port_->aboutToAsk(paths);
  for (const auto& e : changed) {
    e->IsProcessorDLL = port_->checkLibFn(e->FullPath, kLibraryInfoExport);
    e->LoadFailure = e->IsProcessorDLL ? std::string() : port_->loadFailure(e->FullPath);
  }
}

std::shared_ptr<zkProcDLL> zkProcDLLs::itemFound(const std::string& folder, const std::string& name) {
  const std::string fullPath = folder + name;
  const double modified = fileModificationDate(fullPath).value_or(0.0);
  bool changed = true;
  bool listed = false;
  std::shared_ptr<zkProcDLL> e;
  if (Exsits(name)) {
    e = Item(name);
    listed = e->Removed;  // read from the list, not found by this scan before
    changed = !sameSecond(modified, e->LastChanged) || e->DescribedBy < kDescriberVersion;
  } else {
    e = Add(name);
  }
  e->FullPath = fullPath;
  e->Removed = false;
  // A library that failed at an earlier start and has not changed since is not asked again. Only
  // an entry the list held (from a list written elsewhere) makes it a change: the database then
  // holds none of its processors.
  if (const std::optional<DescribeFailure> earlier = remembered_ ? remembered_(fullPath) : std::nullopt;
      earlier && earlier->kind != DescribeFailure::Kind::NameNotHeld) {
    e->Changed = listed;
    e->PassedOver = true;
    e->Failed = earlier;
    e->FailedEarlier = true;
    e->IsProcessorDLL = false;
    return nullptr;
  }
  if (!changed) return nullptr;
  e->Changed = true;
  e->LastChanged = modified;
  e->IsProcessorDLL = false;
  e->LoadFailure.clear();
  return e;
}

void zkProcDLLs::WriteFile() const {
  if (updateFie_.empty()) return;
  std::string text;
  for (const auto& e : items_) {
    if (e->Removed || e->PassedOver) continue;
    text += e->DLLName + ", " + formatDate(e->LastChanged) + ", " +
            (e->IsProcessorDLL ? "1" : "0") + ", " + std::to_string(kDescriberVersion) + "\r\n";
  }
  // A character the code page cannot hold would read back as another: the file is refused
  // naming it, as a write that failed, and stays as it was.
  const plat::Cp1252Encoding encoded = plat::encodeCp1252(text);
  if (!encoded.ok()) throw FileWriteError(kSource, updateFie_, plat::cp1252RefusalText(text, encoded));
  detail::ReplaceWhole(updateFie_, kSource, encoded.bytes, plat::FileReplacement::Kind::OwnFile);
}

}  // namespace procdb
