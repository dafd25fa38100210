#pragma once
// The one seam between the processor database and the kernel library.
//
// The database never loads a processor library itself: the kernel library loads it by path,
// asks its description exports and hands back copies of the records, freeing the library again
// before it returns (unless the port keeps its libraries loaded, see keepLoaded). These structs mirror those host copies field by field, in the kernel's
// order; lists are plain 0-based vectors here (the kernel's 1-based arrays with an empty
// element 0 are converted by the adapter). Texts are UTF-8; a text the library left null
// arrives empty.
//
// Tests replace the port with a fake (procdb/testing/fake_kernel_port.h); the program binds it
// to the kernel library's host entry points.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace procdb {

struct InfoPairHost {
  std::string Key{};
  std::string Value{};
  bool operator==(const InfoPairHost&) const = default;
};

// The library's own record.
struct LibraryRecordHost {
  int32_t InterfaceLevel = 0;
  std::string LibraryName{};
  int32_t Reserved = 0;
  std::vector<InfoPairHost> Infos{};
  bool operator==(const LibraryRecordHost&) const = default;
};

struct ParamRecordHost {
  std::string Name{};
  int32_t Type = 0;          // zkType code
  std::string DefaultValue{};  // the default as the dialog shows it
  bool operator==(const ParamRecordHost&) const = default;
};

struct PinRecordHost {
  std::string Name{};
  int32_t Required = 0;     // -1 required, 0 optional
  int32_t DataType = 0;     // TypeMask
  int32_t DefaultType = 0;  // zkType code
  int32_t Reserved = 0;
  bool operator==(const PinRecordHost&) const = default;
};

// One processor record.
struct ProcessorRecordHost {
  std::string ComputeExport{};
  std::string Caption{};
  std::string FunctionId{};    // 36-character GUID text
  std::string CategoryPath{};  // tool-box levels separated by backslashes
  int32_t OutPutType = -1;   // -1 none
  std::string DialogDllType{};  // "L", "I" or empty
  std::string DialogLibrary{};  // empty or a blank: the processor's own library
  std::string DialogFunction{};
  std::string DialogCaption{};
  std::vector<ParamRecordHost> Params{};
  std::vector<PinRecordHost> PinsIn{};
  std::vector<PinRecordHost> PinsOut{};
  std::vector<InfoPairHost> Infos{};
  bool operator==(const ProcessorRecordHost&) const = default;
};

class KernelPort {
 public:
  virtual ~KernelPort() = default;
  // True when the library at `libraryPath` loads and exports `exportName` exactly as given.
  // The library is loaded and freed within the call. A failure is no error: the kernel keeps
  // its own failure text in its error buffer until that is fetched or reset.
  virtual bool checkLibFn(const std::string& libraryPath, const std::string& exportName) = 0;
  // The library's record, or none when the library does not load, lacks its library
  // description export, or that export returns no record.
  virtual std::optional<LibraryRecordHost> getInfosDll(const std::string& libraryPath) = 0;
  // The processor records in the library's order, or none under the same conditions for the
  // processor description export. A library without processors gives an empty list.
  virtual std::optional<std::vector<ProcessorRecordHost>> getInfosProcs(
      const std::string& libraryPath) = 0;
  // While on, every library the port loads stays loaded until it is turned off again, which
  // frees them all: describing the libraries of a folder asks each one several times (probe,
  // library record, processor records, one probe per compute export), and loading a library
  // costs far more than asking it. Off at first; a port that loads nothing ignores it.
  virtual void keepLoaded(bool on) { (void)on; }
  // The libraries about to be asked, in the order they will be: a port that describes libraries
  // outside this process describes them together. A port that asks in place ignores it.
  virtual void aboutToAsk(const std::vector<std::string>& libraryPaths) { (void)libraryPaths; }
  // Why the file at `libraryPath` does not load as a library at all (it is empty, no library, one
  // for another machine, cut short, or its own dependencies are missing), in the loader's words;
  // empty when it loads. A port that loads nothing has nothing to say.
  virtual std::string loadFailure(const std::string& libraryPath) {
    (void)libraryPath;
    return {};
  }
};

// The export that marks a processor library.
inline constexpr const char* kLibraryInfoExport = "zkGetInfos_Dll";

}  // namespace procdb
