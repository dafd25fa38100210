#include "procdb/catalogue.h"

#include <sys/stat.h>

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

// Runs a read of the database file at path; whatever goes wrong in it is reported as damage of
// that file, so the owner can rebuild it.
template <class Read>
void readingDataBase(const std::string& path, Read&& read) {
  try {
    read();
  } catch (const plat::AutomationError& e) {
    raiseError(kErrDamagedDataBase, kSource, Text(kTxtDamagedDataBase, {path, e.description()}));
  }
}

// A list that exists only while one read is in progress.
class ReadList {
 public:
  using List = std::optional<std::vector<std::shared_ptr<zkProcessor>>>;
  explicit ReadList(List& list) : list_(list) { list_.emplace(); }
  ~ReadList() { list_.reset(); }
  ReadList(const ReadList&) = delete;
  ReadList& operator=(const ReadList&) = delete;

 private:
  List& list_;
};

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
  p->SetParent(this);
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

void zkProcessors::merge(std::vector<std::shared_ptr<zkProcessor>> read, bool replace) {
  for (auto& p : read) {
    const int32_t at = find(p->FunID);
    if (at >= 0 && !replace) continue;  // the first of two equal identifiers wins
    p->SetParent(this);
    if (lastRead_) lastRead_->push_back(p);
    placeAt(at >= 0 ? static_cast<size_t>(at) : items_.size(), std::move(p));
  }
}

void zkProcessors::Free() {
  items_.clear();
  file_.CloseFile();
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

void zkProcessors::readFile(const std::string& path, int32_t code, bool replace,
                            zkBinFile& file) {
  std::vector<std::shared_ptr<zkProcessor>> read;
  std::vector<detail::IniGroup> groups;
  // Everything is read and converted before the list changes, so a bad file changes nothing.
  std::vector<std::pair<std::shared_ptr<zkProcessor>, std::string>> toolboxes;
  readingDataBase(path, [&] {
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
      read = detail::ReadBinDataBase(file, path);
    }
  });
  for (auto& [p, toolbox] : toolboxes) p->Toolbox = std::move(toolbox);
  merge(std::move(read), replace);
}

void zkProcessors::SetDataBaseFile(const std::string& path) {
  const ReadList reading(lastRead_);
  if (detail::fileExists(path)) {
    Clear();
    file_.CloseFile();
    fileVersion_ = CheckFileHeader(path);
    dataBaseFile_ = path;
    readFile(path, fileVersion_, false, file_);
  }
  dataBaseFile_ = path;
}

std::vector<std::shared_ptr<zkProcessor>> zkProcessors::AddFromFile(const std::string& path) {
  if (!detail::fileExists(path)) return {};
  const int32_t code = CheckFileHeader(path);
  if (code >= kFileBin20 && code <= kFileBin22) LoadAll();
  const ReadList reading(lastRead_);
  zkBinFile importFile;  // the database file stays the one pending parts are read from
  readFile(path, code, true, importFile);
  if (const auto date = fileModificationDate(path))
    for (const auto& p : *lastRead_) p->LastUpdated = Variant::Date(*date);
  return std::move(*lastRead_);
}

zkBinFile& zkProcessors::dataBaseBinFile() {
  if (!file_.IsOpen() || file_.FileName() != dataBaseFile_) {
    // Opening creates a missing file; a database file that is gone is an error instead.
    if (!detail::fileExists(dataBaseFile_))
      raiseError(kErrFileAccess, kSource, Text(kTxtCannotOpen, {dataBaseFile_}));
    file_.SetFileName(dataBaseFile_);
  }
  return file_;
}

namespace {

detail::IniDocument iniDataBase(const std::string& path) {
  if (!detail::fileExists(path))
    raiseError(kErrFileAccess, kSource, Text(kTxtCannotOpen, {path}));
  return detail::IniDocument::Load(path);
}

}  // namespace

void zkProcessors::LoadProcessor(zkProcessor& description, bool headerOnly, bool withFunction) {
  std::optional<detail::IniDocument> ini;
  readPending(description, headerOnly, withFunction, ini);
}

void zkProcessors::readPending(zkProcessor& description, bool headerOnly, bool withFunction,
                               std::optional<detail::IniDocument>& ini) {
  if (fileVersion_ != kFileIni && (fileVersion_ < kFileBin20 || fileVersion_ > kFileBin22))
    return;
  readingDataBase(dataBaseFile_, [&] {
    if (fileVersion_ == kFileIni) {
      if (!ini) ini = iniDataBase(dataBaseFile_);
      detail::ReadIniProcessor(*ini, description, headerOnly, withFunction);
      return;
    }
    zkBinFile& f = dataBaseBinFile();
    if (fileVersion_ == kFileBin20)
      detail::ReadRecord20(f, description, headerOnly, withFunction);
    else if (fileVersion_ == kFileBin21)
      detail::ReadRecord21(f, description, headerOnly, withFunction);
    else
      detail::ReadRecord22(f, description, headerOnly, withFunction);
  });
}

void zkProcessors::LoadAll() {
  std::optional<detail::IniDocument> ini;
  for (size_t i = 0; i < items_.size(); ++i) {
    const std::shared_ptr<zkProcessor> p = items_[i];
    if (p->DetailsLoaded()) continue;
    p->SetDetailsLoaded(true);
    readPending(*p, false, false, ini);
  }
}

int32_t zkProcessors::ExportToFile(const std::string& path, int32_t fileVersion, plat::FileReplacement::Kind kind) {
  if (fileVersion == kFileIni) {
    LoadAll();
    detail::WriteIniExport(*this, path, kind);
  } else if (fileVersion >= kFileBin20 && fileVersion <= kFileBin22) {
    LoadAll();
    if (plat::iequals(file_.FileName(), path)) file_.CloseFile();
    plat::pumpOneMessage();
    if (fileVersion == kFileBin20)
      detail::WriteBin20(*this, path, kind);
    else if (fileVersion == kFileBin21)
      detail::WriteBin21(*this, path, kind);
    else
      detail::WriteBin22(*this, path, kind);
  }
  return 0;
}

}  // namespace procdb
