#include "procdb/database.h"

#include <filesystem>
#include <system_error>

#include "catalogue_io.h"
#include "platform/messages.h"
#include "platform/paths.h"
#include "platform/settings.h"
#include "procdb/convert.h"
#include "procdb/errors.h"
#include "procdb/kernel_port.h"

namespace procdb {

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
  // A rebuild removes both files and makes them anew.
  const bool inPlace = UserFolder.empty() || (plat::canReplaceFile(plat::nativePath(UpdateFie)) &&
                                              plat::canReplaceFile(plat::nativePath(DataBaseFile)));
  if (!inPlace && detail::fileExists(UserFolder + "/ProcMain.npi")) useUserFolder();
  libraries_.Clear();
  libraries_.SetUpdateFie(UpdateFie);
  try {
    libraries_.LoadFile();
  } catch (const plat::AutomationError& e) {
    if (e.number() != kErrDamagedLibraryList) throw;
    damaged(e.description());
    libraries_.Clear();  // every library then counts as new
  }
  libraries_.FindItems(DLLPath);
  const bool changed = libraries_.Changed();

  if (!(ReadKeyF("Norvalis2", "UpdateDB", true) && changed)) {
    try {
      Processors->SetDataBaseFile(DataBaseFile);
    } catch (const plat::AutomationError& e) {
      if (e.number() != kErrDamagedDataBase) throw;
      damaged(e.description());
    }
    if (Processors->Count() > 0) {
      UpdateToolBoxes();
      return;
    }
  }

  rebuilt_ = true;
  Processors->Clear();
  progress(0, "");
  plat::pumpOneMessage();
  const int32_t n = libraries_.Count();
  for (int32_t i = 1; i <= n; ++i) {
    const auto& library = libraries_.Item(i);
    progress(ProgressPercent(i, n), library->DLLName);
    Processors->AddFromDLL(library->FullPath);
  }
  if (!inPlace) useUserFolder();
  SaveAllChanges();
  progress(100, "");
  UpdateToolBoxes();
}

void zkProcDataBase::useUserFolder() {
  std::error_code ignored;  // a folder that cannot be made is reported by the first write
  std::filesystem::create_directories(plat::nativePath(UserFolder), ignored);
  UpdateFie = UserFolder + "/ProcMain.npd";
  DataBaseFile = UserFolder + "/ProcMain.npi";
  libraries_.SetUpdateFie(UpdateFie);
}

void zkProcDataBase::SaveAllChanges() {
  if (!rebuilt_) return;
  Processors->ExportToFile(DataBaseFile, kFileBin22);
  libraries_.WriteFile();
}

void zkProcDataBase::UpdateToolBoxes() { ToolBoxes->AddFromProcessorDataBase(*Processors); }

}  // namespace procdb
