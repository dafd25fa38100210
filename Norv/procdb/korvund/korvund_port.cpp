#include "procdb/korvund_port.h"

#include <cstring>

#include "KorvundEntry.h"

namespace procdb {
namespace {

std::string text(BSTR b) { return b == nullptr ? std::string() : std::string(b, SysStringByteLen(b)); }

// The entries 1 ... n of a host array (element 0 is left empty by the kernel).
template <class Host, class Fn>
void forEachEntry(SAFEARRAY* array, Fn&& fn) {
  if (array == nullptr || array->cDims != 1 || array->cbElements != sizeof(Host)) return;
  const auto* items = static_cast<const Host*>(array->pvData);
  const uint32_t count = array->rgsabound[0].cElements;
  for (uint32_t i = 1; i < count; ++i) fn(items[i]);
}

std::vector<InfoPairHost> infos(SAFEARRAY* array) {
  std::vector<InfoPairHost> out;
  forEachEntry<::InfoPairHost>(array, [&](const ::InfoPairHost& h) {
    out.push_back({text(h.Key), text(h.Value)});
  });
  return out;
}

std::vector<PinRecordHost> pins(SAFEARRAY* array) {
  std::vector<PinRecordHost> out;
  forEachEntry<::PinRecordHost>(array, [&](const ::PinRecordHost& h) {
    out.push_back({text(h.Name), h.Required, h.DataType, h.DefaultType, h.Reserved});
  });
  return out;
}

}  // namespace

KorvundPort::~KorvundPort() { keepLoaded(false); }

void KorvundPort::keepLoaded(bool on) {
  keeping_ = on;
  if (on) return;
  for (const auto& [path, module] : held_)
    if (module != nullptr) plat::FreeLibrary(module);
  held_.clear();
}

void KorvundPort::hold(const std::string& libraryPath) {
  if (!keeping_ || held_.contains(libraryPath)) return;
  // A library that does not load is remembered as such; the kernel's call reports why.
  held_.emplace(libraryPath, plat::LoadLibrary(libraryPath));
}

std::string KorvundPort::loadFailure(const std::string& libraryPath) {
  hold(libraryPath);
  if (const auto held = held_.find(libraryPath); held != held_.end() && held->second != nullptr) return {};
  const plat::HMODULE module = plat::LoadLibrary(libraryPath);
  if (module == nullptr) return plat::lastLoadError();
  plat::FreeLibrary(module);
  return {};
}

bool KorvundPort::checkLibFn(const std::string& libraryPath, const std::string& exportName) {
  hold(libraryPath);
  // A failed probe is no error of the database: its reason stays in the kernel's error text
  // until that is next fetched or reset (the run engine resets it before a run).
  return vbCheckLibFn(libraryPath.c_str(), exportName.c_str()) != 0;
}

std::optional<LibraryRecordHost> KorvundPort::getInfosDll(const std::string& libraryPath) {
  hold(libraryPath);
  ::LibraryRecordHost host{};
  const bool ok = vbGetInfos_Dll(libraryPath.c_str(), &host) != 0;
  std::optional<LibraryRecordHost> out;
  if (ok) out = LibraryRecordHost{host.Level, text(host.FileName), host.Reserved, infos(host.Infos)};
  vbReleaseInfos_Dll(&host);
  return out;
}

std::optional<std::vector<ProcessorRecordHost>> KorvundPort::getInfosProcs(
    const std::string& libraryPath) {
  hold(libraryPath);
  SAFEARRAY* array = nullptr;
  const bool ok = vbGetInfos_Procs(libraryPath.c_str(), &array) != 0;
  std::optional<std::vector<ProcessorRecordHost>> out;
  if (ok) {
    out.emplace();
    forEachEntry<::ProcessorRecordHost>(array, [&](const ::ProcessorRecordHost& h) {
      ProcessorRecordHost p;
      p.ComputeExport = text(h.Function);
      p.Caption = text(h.Caption);
      p.FunctionId = text(h.FunctionId);
      p.CategoryPath = text(h.Path);
      p.OutPutType = h.OutPutType;
      p.DialogDllType = text(h.DllType);
      p.DialogLibrary = text(h.DlgLibrary);
      p.DialogFunction = text(h.DlgFunction);
      p.DialogCaption = text(h.DlgCaption);
      forEachEntry<::ParamRecordHost>(h.Params, [&](const ::ParamRecordHost& par) {
        p.Params.push_back({text(par.Name), par.Type, text(par.Default)});
      });
      p.PinsIn = pins(h.Inputs);
      p.PinsOut = pins(h.Outputs);
      p.Infos = infos(h.Infos);
      out->push_back(std::move(p));
    });
  }
  vbReleaseInfos_Procs(&array);
  return out;
}

}  // namespace procdb
