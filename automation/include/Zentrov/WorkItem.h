#pragma once
// The tables of a loaded old-format kernel script: the work items in run order (WorkItem, the
// table m_Work), the script's [Common] values (CommonInfo) and the function table of its
// processors (FktEntry, the table m_Fkt).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Zentrov/Zentrov.h"
#include "platform/oleauto.h"
#include "platform/progid.h"
#include "zkParameter.h"
#include "zkPlugin.h"

namespace zentrov {

// The three parameter arrays of one work item in the form the kernel library takes them
// (vbPutData, vbGetPar), owned here. Index = parameter number from 0.
//   ParType   VT_I4 array of zkType codes (0 byte ... 4 double, 5 text; other codes kept as read)
//   ParValue  VT_VARIANT array up to the last parameter with a valid code: VT_UI1, VT_I2, VT_I4,
//             VT_R4 or VT_R8 for the codes 0 to 4, empty for a text
//   ParString pointer-sized slots up to the last text parameter, each null or a byte array
//             holding the UTF-8 text and its NUL
// An array that has no element is null (a parameter list never dimensioned).
class ZENTROV_API ParArrays {
 public:
  ParArrays() = default;
  ParArrays(ParArrays&& o) noexcept;
  ParArrays& operator=(ParArrays&& o) noexcept;
  ParArrays(const ParArrays&) = delete;
  ParArrays& operator=(const ParArrays&) = delete;
  ~ParArrays();

  // Builds the three arrays from the lists: types holds every code read, values reaches up to the
  // last valid code (the arrays take the VARIANTs over), texts up to the last text parameter
  // (entries with first == false stay null slots).
  void Assign(const std::vector<int32_t>& types, const std::vector<VARIANT>& values,
              const std::vector<std::pair<bool, std::string>>& texts);
  // The arrays as the kernel library's record (references, not copies).
  ParameterArrays& Record() { return arrays_; }
  const ParameterArrays& Record() const { return arrays_; }
  // Takes over what vbGetPar handed back: an array that differs from ours replaces it (ours is
  // destroyed), so that a processor that made new arrays leaves nothing behind.
  void Adopt(const ParameterArrays& now);
  // The text of parameter k (0-based) in ParString; empty when there is none.
  std::string ParString(uint32_t k) const;
  void Clear();

 private:
  ParameterArrays arrays_{nullptr, nullptr, nullptr};
};

// One work item of the script, filled by knlScriptOld::ReadScript.
struct ZENTROV_API WorkItem {
  int32_t lFkt = 0;          // index of the item's processor in the function table
  std::string Caption;       // display name of the box: caption "," instance number
  ParArrays Par;             // parameters from [TParameter i] and [Parameter i]
  // Pin table as vbPutData takes it: element 0 input pin count, element 1 output pin count, then
  // (stream, zkType) per input pin and per output pin. Null before the table was read.
  SAFEARRAY* Pins = nullptr;
  std::vector<int32_t> PinIn;   // PinIn k values (kept for completeness; nothing reads them)
  std::vector<int32_t> PinOut;  // PinOut k values
  // Element 0 is no stream; elements 1 .. are the data streams to delete after the item. Empty
  // (no dimensions) before [Memory] was read.
  std::vector<int32_t> Mem;
  int32_t TextOut = -1;    // console text view
  int32_t GraficOut = -1;  // picture view
  int32_t NWatch = -1;     // scatter view
  int32_t TxtOut = -1;     // text view
  int32_t Chart = -1;      // chart view

  WorkItem() = default;
  WorkItem(WorkItem&& o) noexcept;
  WorkItem& operator=(WorkItem&& o) noexcept;
  WorkItem(const WorkItem&) = delete;
  WorkItem& operator=(const WorkItem&) = delete;
  ~WorkItem();

  // The pin-table elements as a list (empty when there is no table).
  std::vector<int32_t> PinList() const;
  // Replaces the pin table by one holding these elements.
  void SetPins(const std::vector<int32_t>& elements);
};

// The script's [Common] values.
struct CommonInfo {
  int32_t Protocol = 0;       // index into the view array of the protocol view
  std::string Workspacename;  // file name of the workspace the script was written from
};

// One entry of the function table: one per distinct processor section of the script.
struct FktEntry {
  std::string sFkt;                              // compute function ("DLL_FktName")
  std::string sLib;                              // full path of the library; empty for ActiveX
  std::shared_ptr<plat::CreatableObject> oCom;   // the ActiveX processor's instance
  void* hModule = nullptr;                       // library load held; null when none
  zkProcFn lpFktPtr = nullptr;                   // resolved compute function; null when none
};

}  // namespace zentrov
