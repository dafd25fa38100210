#pragma once
// The parameters of "Anzeige (Bild)", by index: 0 "PicNr" (long, the 0-based matrix shown),
// 1 "SelPlane" (long, 1 to show a single plane), 2 "Plane" (long, the 0-based plane shown) and
// 3 "TmpFile" (text, "wfile://" and the temporary bitmap the processor writes). The compute
// export reads them as the box holds them; the dialog reads them the same way and repairs what it
// cannot use.
#include <cstdint>
#include <string>

namespace fundor {

class PPicShowParams {
 public:
  static constexpr const char* kDefaultTmpFile = "wfile://\\~9811151.tmp";

  std::string TmpFile;
  int32_t PicNr = 0;
  int32_t SelPlane = 0;
  int32_t Plane = 0;

  // Reads the three numbers from the 32-bit value words of their VARIANTs, whatever their type
  // tags say, and the text as it stands (its prefix is the caller's to check). A parameter the
  // kernel cannot give passes its exception on; the parameter list is never changed.
  void Read();
  // The dialog's load: Read, then a missing text, or one that does not begin with "wfile://"
  // (without regard to case), is replaced by kDefaultTmpFile and all four are stored again; the
  // text keeps its letter case (file names here are case-sensitive). When Read fails (a zkEx),
  // the kernel's list is rebuilt as three longs 0 and the default text. A failing rebuild throws
  // zkProcEx "Die Standardparameter konnten nicht ordnungsgemäß gesetzt werden.".
  void zkGetParams();
  // Writes the numbers with the long setter and the text with the text setter.
  void zkSetParams() const;
};

}  // namespace fundor
