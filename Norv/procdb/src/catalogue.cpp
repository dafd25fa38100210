#include "procdb/catalogue.h"

#include <sys/stat.h>

#include <cstdio>

#include "catalogue_io.h"
#include "platform/messages.h"
#include "platform/paths.h"
#include "procdb/bin_file.h"
#include "procdb/convert.h"
#include "procdb/date.h"
#include "procdb/errors.h"
#include "procdb/texts.h"

namespace procdb {

namespace detail {

void removeFile(const std::string& path) { std::remove(plat::nativePath(path).c_str()); }

bool fileExists(const std::string& path) {
  const std::string native = plat::nativePath(path);
  struct stat st {};
  if (::stat(native.c_str(), &st) == 0) return S_ISREG(st.st_mode);
  const std::string found = plat::findPathNoCase(native);
  return !found.empty() && ::stat(found.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace detail

namespace {

constexpr const char* kSource = "zkProcessors";
constexpr const char* kTag = "Norvalis";
constexpr const char* kFileType = "zkf";
constexpr int32_t kFormat = 501;

}  // namespace

int32_t zkProcessors::find(std::string_view funId) const {
  for (size_t i = 0; i < items_.size(); ++i)
    if (plat::iequals(items_[i]->FunID, funId)) return static_cast<int32_t>(i);
  return -1;
}

bool zkProcessors::Exists(std::string_view funId) const { return find(funId) >= 0; }

bool zkProcessors::AddAsObj(std::shared_ptr<zkProcessor> processor) {
  if (!processor || Exists(processor->FunID)) return false;
  items_.push_back(std::move(processor));
  return true;
}

void zkProcessors::placeAt(size_t index, std::shared_ptr<zkProcessor> processor) {
  processor->Index = static_cast<int32_t>(index + 1);
  if (index == items_.size())
    items_.push_back(std::move(processor));
  else
    items_[index] = std::move(processor);
}

std::shared_ptr<zkProcessor> zkProcessors::Add(const std::string& funId) {
  if (utf8Length(funId) != kFunIdLength)
    raiseError(kErrFunIdRequired, kSource, GetResString(kTxtFunIdRequired));
  auto p = std::make_shared<zkProcessor>();
  p->FunID = funId;
  const int32_t at = find(funId);
  placeAt(at >= 0 ? static_cast<size_t>(at) : items_.size(), p);
  return p;
}

std::shared_ptr<zkProcessor> zkProcessors::Item(int32_t position) const {
  if (position == 0) return nullptr;
  if (position < 0 || position > Count()) raiseNoSuchPosition(kSource, position, Count());
  return items_[static_cast<size_t>(position - 1)];
}

std::shared_ptr<zkProcessor> zkProcessors::Item(std::string_view funId) const {
  const int32_t i = find(funId);
  return i < 0 ? nullptr : items_[static_cast<size_t>(i)];
}

void zkProcessors::Remove(int32_t position) {
  if (position < 1 || position > Count()) return;
  items_.erase(items_.begin() + (position - 1));
  for (size_t i = static_cast<size_t>(position - 1); i < items_.size(); ++i)
    items_[i]->Index = static_cast<int32_t>(i + 1);
}

void zkProcessors::Remove(std::string_view funId) {
  const int32_t i = find(funId);
  if (i >= 0) Remove(i + 1);
}

std::vector<std::shared_ptr<zkProcessor>> zkProcessors::merge(
    std::vector<std::shared_ptr<zkProcessor>> read, bool replace) {
  std::vector<std::shared_ptr<zkProcessor>> added;
  for (auto& p : read) {
    const int32_t at = find(p->FunID);
    if (at >= 0 && !replace) continue;  // the first of two equal identifiers wins
    placeAt(at >= 0 ? static_cast<size_t>(at) : items_.size(), p);
    added.push_back(std::move(p));
  }
  return added;
}

int32_t zkProcessors::CheckFileHeader(const std::string& path) {
  if (!detail::fileExists(path)) return kFileIni;
  zkBinFile f;
  f.SetFileName(path);
  if (!f.IsOpen() || f.Length() < zkFileHeader::kSize) return kFileIni;
  const zkFileHeader h = zkFileHeader::Read(f);
  if (!h.Matches(kTag, kFileType, kFormat)) return kFileIni;
  if (h.Major < 2) return kFileTooOld;
  if (h.Major > 2) return kFileTooNew;
  if (h.Minor < 0) return kFileTooOld;
  if (h.Minor > 2) return kFileTooNew;
  return kFileBin20 + h.Minor;
}

std::vector<std::shared_ptr<zkProcessor>> zkProcessors::readFile(const std::string& path,
                                                                  int32_t code, bool replace) {
  std::vector<std::shared_ptr<zkProcessor>> read;
  std::vector<detail::IniGroup> groups;
  // Everything is read and converted before the list changes, so a bad file changes nothing.
  std::vector<std::pair<std::shared_ptr<zkProcessor>, std::string>> toolboxes;
  try {
    if (code == kFileIni) {
      detail::IniRead ini = detail::ReadIniDataBase(path);
      read = std::move(ini.Processors);
      groups = std::move(ini.Groups);
      if (!groups.empty()) {
        // Group numbers become paths for every description, the ones already listed too.
        for (const auto* list : {&items_, &read})
          for (const auto& p : *list)
            if (auto built = detail::GroupPath(p->Toolbox, groups, path))
              toolboxes.emplace_back(p, std::move(*built));
      }
    } else if (code >= kFileBin20 && code <= kFileBin22) {
      read = detail::ReadBinDataBase(path);
    }
  } catch (const plat::AutomationError& e) {
    raiseError(kErrDamagedDataBase, kSource, Text(kTxtDamagedDataBase, {path, e.description()}));
  }
  for (auto& [p, toolbox] : toolboxes) p->Toolbox = std::move(toolbox);
  return merge(std::move(read), replace);
}

void zkProcessors::SetDataBaseFile(const std::string& path) {
  if (detail::fileExists(path)) {
    Clear();
    fileVersion_ = CheckFileHeader(path);
    dataBaseFile_ = path;
    readFile(path, fileVersion_, false);
  }
  dataBaseFile_ = path;
}

std::vector<std::shared_ptr<zkProcessor>> zkProcessors::AddFromFile(const std::string& path) {
  if (!detail::fileExists(path)) return {};
  auto added = readFile(path, CheckFileHeader(path), true);
  if (const auto date = fileModificationDate(path))
    for (const auto& p : added) p->LastUpdated = Variant::Date(*date);
  return added;
}

int32_t zkProcessors::ExportToFile(const std::string& path, int32_t fileVersion) {
  if (fileVersion == kFileIni) {
    detail::WriteIniExport(*this, path);
  } else if (fileVersion >= kFileBin20 && fileVersion <= kFileBin22) {
    plat::pumpOneMessage();
    if (fileVersion == kFileBin20)
      detail::WriteBin20(*this, path);
    else if (fileVersion == kFileBin21)
      detail::WriteBin21(*this, path);
    else
      detail::WriteBin22(*this, path);
  }
  return 0;
}

}  // namespace procdb
