#include "procdb/database.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <system_error>

#include "catalogue_io.h"
#include "child_describer.h"
#include "platform/messages.h"
#include "platform/codepage.h"
#include "platform/paths.h"
#include "platform/settings.h"
#include "procdb/convert.h"
#include "procdb/errors.h"
#include "procdb/failure_record.h"
#include "procdb/kernel_port.h"
#include "procdb/texts.h"

namespace procdb {

namespace fs = std::filesystem;

namespace {

constexpr const char* kSource = "zkProcDataBase";

// The modification time of a regular file, or none.
std::optional<fs::file_time_type> fileTime(const std::string& path) {
  std::error_code failed;
  const fs::path native = plat::nativePath(path);
  if (!fs::is_regular_file(native, failed)) return std::nullopt;
  const fs::file_time_type time = fs::last_write_time(native, failed);
  if (failed) return std::nullopt;
  return time;
}

// Why `folder` could not be made (`failed`): the part of its path that stands but is no folder,
// the last folder on the way when it takes no new entries, or else the system's own words.
std::string folderFailure(const std::string& folder, const std::error_code& failed) {
  fs::path standing = plat::nativePath(folder);
  std::error_code unknown;
  while (standing.has_relative_path() && !fs::exists(standing, unknown)) standing = standing.parent_path();
  if (standing.empty()) standing = ".";
  if (!fs::is_directory(standing, unknown)) return Text(kTxtNoFolder, {standing.string()});
  if (failed == std::errc::permission_denied || failed == std::errc::operation_not_permitted ||
      failed == std::errc::read_only_file_system)
    return Text(kTxtFolderNotWritable, {standing.string()});
  return failed.message();
}

// The folder of a file's path ("." for a bare name).
std::string folderOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string(".") : slash == 0 ? std::string("/") : path.substr(0, slash);
}

}  // namespace

bool ReadKeyF(const std::string& app, const std::string& key, bool defaultValue) {
  const std::string text =
      toUpperAscii(plat::GetSetting(app, "Settings", key, defaultValue ? "True" : "False"));
  const auto has = [&](std::string_view word) { return text.find(word) != std::string::npos; };
  if (has("TRUE")) return true;
  if (has("FALSE")) return false;
  if (has("WAHR")) return true;
  if (has("FALSCH")) return false;
  if (has("1")) return true;
  if (has("0")) return false;
  return defaultValue;
}

int32_t ProgressPercent(int32_t i, int32_t n) {
  const int64_t num = int64_t{100} * i;
  const int64_t den = int64_t{n} + 1;
  const int64_t q = num / den;
  const int64_t twiceRest = 2 * (num % den);
  return static_cast<int32_t>(q + (twiceRest > den || (twiceRest == den && q % 2 != 0)));
}

zkProcDataBase::zkProcDataBase(KernelPort& port)
    : Processors(std::make_shared<zkProcessors>()),
      ToolBoxes(std::make_shared<zkToolBoxes>()),
      port_(port),
      libraries_(&port) {
  Processors->SetKernelPort(&port_);
  libraries_.AddExtension(kLibraryExtension);
}

zkProcDataBase::~zkProcDataBase() { Processors->Free(); }

void zkProcDataBase::progress(int32_t percent, const std::string& name) {
  if (listener_) listener_->ProgressProcLoad(percent, name, 0);
}

void zkProcDataBase::damaged(const std::string& message) {
  if (listener_) listener_->DataBaseDamaged(message);
}

void zkProcDataBase::LoadProcessors() {
  // The scan probes each new or changed library and a rebuild asks every library several
  // times: each is loaded once for all of it and freed when loading ends, also by an error.
  struct KeepLoaded {
    explicit KeepLoaded(KernelPort& p) : port(p) { port.keepLoaded(true); }
    ~KeepLoaded() { port.keepLoaded(false); }
    KernelPort& port;
  } keep(port_);
  rebuilt_ = false;
  passedOver_.clear();
  // A rebuild replaces both files, which takes a folder that lets them be replaced.
  const bool inPlace = UserFolder.empty() || (plat::canReplaceFile(plat::nativePath(UpdateFie)) &&
                                              plat::canReplaceFile(plat::nativePath(DataBaseFile)));
  if (!inPlace && userCopyIsNewer()) useUserFolder();
  // With a describer program, every library is probed and described in its children, and only
  // their answers reach the catalogue; without one the port asks in this process.
  std::optional<detail::ChildDescriber> children;
  if (!Describer.empty())
    children.emplace(Describer, DescribeLimit, DescribeChildren, [this](const std::string& path) { describing(path); });
  KernelPort& asking = children ? static_cast<KernelPort&>(*children) : port_;
  struct Asking {
    Asking(zkProcDataBase& d, KernelPort& asking) : db(d) { setPort(asking); }
    ~Asking() { setPort(db.port_); }
    void setPort(KernelPort& port) {
      db.libraries_.SetKernelPort(&port);
      db.Processors->SetKernelPort(&port);
    }
    zkProcDataBase& db;
  } asked(*this, asking);
  // What earlier starts saw failing: such a library is not asked again until its file changes.
  std::string damage;
  record_ = FailureRecord::Read(folderOf(UpdateFie), damage);
  if (!damage.empty()) damaged(damage);
  libraries_.Clear();
  libraries_.SetUpdateFie(UpdateFie);
  libraries_.SetRemembered([this](const std::string& path) { return record_.Remembered(path); });
  try {
    libraries_.LoadFile();
  } catch (const plat::AutomationError& e) {
    if (e.number() != kErrDamagedLibraryList) throw;
    damaged(e.description());
    libraries_.Clear();  // every library then counts as new
  }
  libraries_.FindItems(DLLPath);
  const bool changed = libraries_.Changed();
  passOverRemembered();
  // A file that does not load as a library at all is named: it is no processor library.
  for (const auto& library : libraries_)
    if (!library->LoadFailure.empty())
      passedOver_.push_back(std::make_exception_ptr(plat::AutomationError(
          kErrFileAccess, kSource, Text(kTxtLibraryPassedOver, {library->FullPath, library->LoadFailure}))));
  if (children && !children->DescriberFault().empty()) {
    keepWhatIsHeld(*children);
    return;
  }

  if (!(ReadKeyF("Norvalis2", "UpdateDB", true) && changed)) {
    try {
      Processors->SetDataBaseFile(DataBaseFile);
    } catch (const plat::AutomationError& e) {
      if (e.number() != kErrDamagedDataBase) throw;
      damaged(e.description());
    }
    if (Processors->Count() > 0) {
      passOverUndescribed(children ? &*children : nullptr);
      updateFailureRecord(children ? &*children : nullptr);
      UpdateToolBoxes();
      return;
    }
  }

  // The user's folder is made before the libraries are described. Where it cannot be made, the
  // files cannot be written, and the catalogue rebuilt serves this start from memory, as on a
  // full disk.
  bool saving = true;
  if (!inPlace) {
    try {
      makeUserFolder();
      useUserFolder();
    } catch (const plat::AutomationError& e) {
      passedOver_.push_back(std::make_exception_ptr(plat::AutomationError(
          e.number(), kSource, e.description() + "\r\n" + Text(kTxtServedFromMemory))));
      saving = false;
    }
  }
  progress(0, "");
  plat::pumpOneMessage();
  const int32_t n = libraries_.Count();
  std::vector<std::string> paths;
  for (const auto& library : libraries_)
    if (!library->PassedOver) paths.push_back(library->FullPath);
  asking.aboutToAsk(paths);
  if (children && !children->DescriberFault().empty()) {
    keepWhatIsHeld(*children);
    progress(100, "");
    return;
  }
  rebuilt_ = true;
  Processors->Clear();
  for (int32_t i = 1; i <= n; ++i) {
    const auto& library = libraries_.Item(i);
    progress(ProgressPercent(i, n), library->DLLName);
    if (library->PassedOver) continue;
    try {
      Processors->AddFromDLL(library->FullPath);
    } catch (const plat::AutomationError& e) {
      // A library that cannot be described contributes no processors (AddFromDLL leaves the
      // catalogue as it was); the others are described.
      passedOver_.push_back(std::make_exception_ptr(plat::AutomationError(
          e.number(), kSource, Text(kTxtLibraryPassedOver, {library->FullPath, e.description()}))));
    }
  }
  passOverUndescribed(children ? &*children : nullptr);
  try {
    if (saving) SaveAllChanges();
  } catch (const FileWriteError&) {
    // The old files stay as they were, and the catalogue just rebuilt serves this start.
    passedOver_.push_back(std::current_exception());
  } catch (const ValueNotKept&) {
    // So too when a library describes a processor with a text the database file's Windows-1252
    // cannot hold: the refusal names it.
    passedOver_.push_back(std::current_exception());
  }
  updateFailureRecord(children ? &*children : nullptr);
  progress(100, "");
  UpdateToolBoxes();
}

void zkProcDataBase::describing(const std::string& path) {
  if (listener_) listener_->DescribingLibrary(path.substr(path.find_last_of('/') + 1));
  plat::pumpOneMessage();
}

void zkProcDataBase::passOverRemembered() {
  for (const zkRefusedName& refused : libraries_.Refused())
    if (!refused.NamedEarlier)
      passedOver_.push_back(std::make_exception_ptr(plat::AutomationError(
          kErrFileAccess, kSource, Text(kTxtNameNotHeld, {plat::messageText(refused.FullPath), refused.Why}))));
  for (const auto& library : libraries_)
    if (library->Failed && library->FailedEarlier)
      passedOver_.push_back(std::make_exception_ptr(plat::AutomationError(
          kErrFileAccess, kSource, Text(kTxtLibraryEndedEarlier, {library->FullPath, FailureCause(*library->Failed)}))));
}

void zkProcDataBase::passOverUndescribed(const detail::ChildDescriber* children) {
  if (children == nullptr) return;
  for (const auto& library : libraries_)
    if (children->PassedOver(library->FullPath)) library->PassedOver = true;
  for (const auto& [path, failure] : children->LibraryFailures()) {
    for (const auto& library : libraries_)
      if (library->FullPath == path) library->Failed = failure;
    passedOver_.push_back(std::make_exception_ptr(
        plat::AutomationError(kErrFileAccess, kSource, Text(kTxtLibraryEndedDescribing, {path, FailureCause(failure)}))));
  }
}

void zkProcDataBase::updateFailureRecord(const detail::ChildDescriber* children) {
  std::vector<FailureRecord::Entry> seen;
  const auto add = [&](const std::string& path, const DescribeFailure& failure) {
    if (const std::optional<FileIdentity> identity = IdentityOf(path)) seen.push_back({path, *identity, failure});
  };
  for (const zkRefusedName& refused : libraries_.Refused())
    if (!refused.NamedEarlier) add(refused.FullPath, {DescribeFailure::Kind::NameNotHeld, 0});
  if (children != nullptr)
    for (const auto& [path, failure] : children->LibraryFailures()) add(path, failure);
  // A library recorded that is described cleanly now (its file changed, then came back) is
  // forgotten; with nothing seen and nothing to forget, the record is not touched.
  const auto describedNow = [&](const std::string& path) { return children != nullptr && children->Described(path); };
  const bool forgetting = std::any_of(record_.Entries().begin(), record_.Entries().end(),
                                      [&](const FailureRecord::Entry& e) { return describedNow(e.Path); });
  if (seen.empty() && !forgetting) return;
  const std::string folder = folderOf(UpdateFie);
  if (const int failed = FailureRecord::Update(folder, seen, [&](const std::string& path) { return !describedNow(path); });
      failed != 0)
    passedOver_.push_back(std::make_exception_ptr(plat::AutomationError(
        FileWriteError(kSource, folder + "/" + kFailureRecordName, failed))));
}

void zkProcDataBase::keepWhatIsHeld(const detail::ChildDescriber& children) {
  rebuilt_ = false;
  Processors->Clear();
  try {
    Processors->SetDataBaseFile(DataBaseFile);
  } catch (const plat::AutomationError& e) {
    if (e.number() != kErrDamagedDataBase) throw;
    damaged(e.description());
  }
  // Only a library that is there and has not changed since the database was written is known
  // to be the one its processors were described from.
  std::vector<std::string> unchanged;
  for (const auto& library : libraries_)
    if (!library->Changed && !library->Removed && !library->PassedOver) unchanged.push_back(library->DLLName);
  for (int32_t i = Processors->Count(); i >= 1; --i) {
    const std::string& library = Processors->Item(i)->Funktion()->DLLName;
    if (std::none_of(unchanged.begin(), unchanged.end(), [&](const std::string& u) { return plat::iequals(u, library); }))
      Processors->Remove(i);
  }
  passedOver_.push_back(std::make_exception_ptr(plat::AutomationError(
      kErrFileAccess, kSource, Text(kTxtDescriberFailed, {children.Program(), children.DescriberFault()}))));
  UpdateToolBoxes();
}

bool zkProcDataBase::userCopyIsNewer() const {
  const std::optional<fs::file_time_type> user = fileTime(UserFolder + "/ProcMain.npi");
  if (!user) return false;
  const std::optional<fs::file_time_type> program = fileTime(DataBaseFile);
  return !program || *user > *program;
}

void zkProcDataBase::makeUserFolder() const {
  std::error_code failed;
  fs::create_directories(plat::nativePath(UserFolder), failed);
  if (failed)
    raiseError(kErrFileAccess, kSource, Text(kTxtCannotMakeFolder, {UserFolder, folderFailure(UserFolder, failed)}));
}

void zkProcDataBase::useUserFolder() {
  UpdateFie = UserFolder + "/ProcMain.npd";
  DataBaseFile = UserFolder + "/ProcMain.npi";
  libraries_.SetUpdateFie(UpdateFie);
}

void zkProcDataBase::SaveAllChanges() {
  if (!rebuilt_) return;
  Processors->ExportToFile(DataBaseFile, kFileBin22, plat::FileReplacement::Kind::OwnFile);
  libraries_.WriteFile();
}

void zkProcDataBase::UpdateToolBoxes() { ToolBoxes->AddFromProcessorDataBase(*Processors); }

}  // namespace procdb
