// Host copies of the plug-in records: vbGetInfos_Dll, vbGetInfos_Procs and their release.
#include <cstdint>

#include "KorvundEntry.h"
#include "SafeArray.h"
#include "kernel_state.h"
#include "library.h"

namespace {

using korvund::kUnknownFailure;
using korvund::LoadedLibrary;

// A text of the library replaces the host field; a null text leaves the field as it was.
void copyText(BSTR& field, const char* text) {
  if (text == nullptr) return;
  BSTR fresh = SysAllocString(text);
  if (fresh == nullptr) throw new zkKnlEx("Allokation fehlgeschlagen!");
  SysFreeString(field);
  field = fresh;
}

void freeText(BSTR& field) {
  SysFreeString(field);
  field = nullptr;
}

// --- one rule set per record kind: end of list, filling, release --------------------------

bool isEnd(const InfoPair& r) { return r.Key == nullptr && r.Value == nullptr; }
bool isEnd(const ParamRecord& r) { return r.Name == nullptr && r.Type == 0 && r.Default == nullptr; }
bool isEnd(const PinRecord& r) {
  return r.Name == nullptr && r.Required == 0 && r.DataType == 0 && r.DefaultType == 0 &&
         r.Reserved == 0;
}

void fill(InfoPairHost& h, const InfoPair& r) {
  copyText(h.Key, r.Key);
  copyText(h.Value, r.Value);
}

void fill(ParamRecordHost& h, const ParamRecord& r) {
  copyText(h.Name, r.Name);
  h.Type = static_cast<int32_t>(r.Type);
  copyText(h.Default, r.Default);
}

void fill(PinRecordHost& h, const PinRecord& r) {
  copyText(h.Name, r.Name);
  h.Required = r.Required == 1 ? -1 : 0;
  h.DataType = static_cast<int32_t>(r.DataType);
  h.DefaultType = static_cast<int32_t>(r.DefaultType);
  h.Reserved = static_cast<int32_t>(r.Reserved);
}

void release(InfoPairHost& h) {
  freeText(h.Key);
  freeText(h.Value);
}

void release(ParamRecordHost& h) {
  freeText(h.Name);
  freeText(h.Default);
  h.Type = 0;
}

void release(PinRecordHost& h) {
  freeText(h.Name);
  h = PinRecordHost{};
}

template <class Host>
void releaseArray(SAFEARRAY*& array);

void release(ProcessorRecordHost& h) {
  for (BSTR* text : {&h.Function, &h.Caption, &h.FunctionId, &h.Path, &h.DllType, &h.DlgLibrary,
                     &h.DlgFunction, &h.DlgCaption})
    freeText(*text);
  releaseArray<ParamRecordHost>(h.Params);
  releaseArray<PinRecordHost>(h.Inputs);
  releaseArray<PinRecordHost>(h.Outputs);
  releaseArray<InfoPairHost>(h.Infos);
  h.OutPutType = 0;
}

// --- host arrays ---------------------------------------------------------------------------

template <class Host>
Host* elements(SAFEARRAY* array) {
  return static_cast<Host*>(array->pvData);
}

// A host array handed in must be a one-dimensional array of exactly these records; anything
// else would be written out of its bounds.
template <class Host>
void checkHostArray(SAFEARRAY* array) {
  if (array->cDims != 1 || array->cbElements != sizeof(Host) || array->cLocks != 0)
    throw new zkKnlEx("Bitte überprüfen Sie Ihre Daten!");
}

template <class Host>
void releaseArray(SAFEARRAY*& array) {
  if (array == nullptr) return;
  if (array->cbElements == sizeof(Host)) {
    const uint32_t n = SafeArrayElementCount(array);
    for (uint32_t i = 0; i < n; ++i) release(elements<Host>(array)[i]);
  }
  SafeArray::Destroy(array);
  array = nullptr;
}

// Re-dimensions a host array to n records; records dropped by a shrink are released first,
// new ones are empty.
template <class Host>
void resizeHostArray(SAFEARRAY*& array, uint32_t n) {
  const uint32_t old = SafeArrayElementCount(array);
  for (uint32_t i = n; i < old; ++i) release(elements<Host>(array)[i]);
  SafeArray::ReDim(&array, n);
}

template <class Host>
void prepareHostArray(SAFEARRAY*& array) {
  if (array == nullptr)
    SafeArray::CreateS(&array, 1, static_cast<LONG>(sizeof(Host)));
  else
    checkHostArray<Host>(array);
}

void fill(ProcessorRecordHost& h, const ProcessorRecord& r);

// Writes the entries that next(0), next(1), ... give, up to the first null, into a host array
// from element 1 on; element 0 stays as it is. An empty list leaves element 0 alone.
template <class Host, class Next>
void writeList(SAFEARRAY*& array, Next next) {
  prepareHostArray<Host>(array);
  uint32_t i = 0;
  for (const auto* record = next(0); record != nullptr; record = next(++i)) {
    resizeHostArray<Host>(array, i + 2);
    fill(elements<Host>(array)[i + 1], *record);
  }
  if (i == 0) resizeHostArray<Host>(array, 1);
}

// A list of the library ends with an all-zero entry; a null list leaves the array as it was.
template <class Host, class Record>
void copyList(SAFEARRAY*& array, const Record* list) {
  if (list == nullptr) return;
  writeList<Host>(array, [list](uint32_t i) { return isEnd(list[i]) ? nullptr : &list[i]; });
}

void fill(ProcessorRecordHost& h, const ProcessorRecord& r) {
  copyText(h.Function, r.Function);
  copyText(h.Caption, r.Caption);
  copyText(h.FunctionId, r.FunctionId);
  copyText(h.Path, r.Path);
  h.OutPutType = static_cast<int32_t>(r.OutPutType);
  if (r.Dialog != nullptr) {
    copyText(h.DllType, r.Dialog->DllType);
    copyText(h.DlgLibrary, r.Dialog->Library);
    copyText(h.DlgFunction, r.Dialog->Function);
    copyText(h.DlgCaption, r.Dialog->Caption);
  }
  copyList<ParamRecordHost>(h.Params, r.Params);
  copyList<PinRecordHost>(h.Inputs, r.Inputs);
  copyList<PinRecordHost>(h.Outputs, r.Outputs);
  copyList<InfoPairHost>(h.Infos, r.Infos);
}

}  // namespace

KORVUND_C int32_t vbGetInfos_Dll(const char* libraryPath, LibraryRecordHost* host) {
  LoadedLibrary library(libraryPath);
  if (!library || host == nullptr) return 0;
  // The library's own failures are caught while it is still loaded.
  return korvund::guarded<int32_t>(0, kUnknownFailure, [&] {
    auto describe = library.find<zkGetInfosDllFn>("zkGetInfos_Dll");
    const LibraryRecord* record = describe != nullptr ? describe() : nullptr;
    if (record == nullptr) return 0;
    host->Level = static_cast<int32_t>(record->Level);
    copyText(host->FileName, record->FileName);
    host->Reserved = static_cast<int32_t>(record->Reserved);
    copyList<InfoPairHost>(host->Infos, record->Infos);
    return -1;
  });
}

KORVUND_C int32_t vbGetInfos_Procs(const char* libraryPath, SAFEARRAY** processors) {
  LoadedLibrary library(libraryPath);
  if (!library || processors == nullptr) return 0;
  return korvund::guarded<int32_t>(0, kUnknownFailure, [&] {
    auto describe = library.find<zkGetInfosProcsFn>("zkGetInfos_Procs");
    const ProcessorList* list = describe != nullptr ? describe() : nullptr;
    if (list == nullptr) return 0;
    writeList<ProcessorRecordHost>(*processors, [list](uint32_t i) {
      return list->Processors != nullptr ? list->Processors[i] : nullptr;
    });
    return -1;
  });
}

KORVUND_C void vbReleaseInfos_Dll(LibraryRecordHost* host) {
  if (host == nullptr) return;
  korvund::guarded<int32_t>(0, kUnknownFailure, [&] {
    freeText(host->FileName);
    releaseArray<InfoPairHost>(host->Infos);
    *host = LibraryRecordHost{};
    return 1;
  });
}

KORVUND_C void vbReleaseInfos_Procs(SAFEARRAY** processors) {
  if (processors == nullptr) return;
  korvund::guarded<int32_t>(0, kUnknownFailure, [&] {
    releaseArray<ProcessorRecordHost>(*processors);
    return 1;
  });
}
