// Objects by ProgID.
#include <functional>

#include "Ostrakit/Ostrakit.h"
#include "Ostrakit/zkAPI.h"
#include "Ostrakit/zkCommon.h"
#include "Ostrakit/zkFile.h"
#include "Ostrakit/zkFile_Nif.h"
#include "Ostrakit/zkFile_zkb.h"
#include "Ostrakit/zkForm.h"
#include "Ostrakit/zkIniFile.h"
#include "Ostrakit/zkMath.h"
#include "Ostrakit/zkPathDialog.h"
#include "Ostrakit/zkSave.h"
#include "Ostrakit/zkScreen.h"
#include "Ostrakit/zkSharedMemory.h"
#include "Ostrakit/zkTavo.h"
#include "Ostrakit/zkToolTip.h"
#include "Ostrakit/zkWindowProc.h"
#include "text.h"

namespace ostrakit {
namespace {

template <class T>
std::unique_ptr<zkObject> make() {
  return std::make_unique<T>();
}

struct Creatable {
  const char* name;
  std::unique_ptr<zkObject> (*create)();
};

constexpr Creatable kClasses[] = {
    {"zkCommon", make<zkCommon>},
    {"zkAPI", make<zkAPI>},
    {"zkFile", make<zkFile>},
    {"zkSave", make<zkSave>},
    {"zkMath", make<zkMath>},
    {"zkTavo", make<zkTavo>},
    {"zkSharedMemory", make<zkSharedMemory>},
    {"zkIniFile", make<zkIniFile>},
    {"zkIniSection", make<zkIniSection>},
    {"zkIniSections", make<zkIniSections>},
    {"zkIniParameter", make<zkIniParameter>},
    {"zkIniParameters", make<zkIniParameters>},
    {"zkFile_zkb", make<zkFile_zkb>},
    {"CFileInfoHeader", make<CFileInfoHeader>},
    {"CFileZKBHeader", make<CFileZKBHeader>},
    {"CFile_sNames", make<CFile_sNames>},
    {"zkFile_Nif", make<zkFile_Nif>},
    {"zkScreen", make<zkScreen>},
    {"zkPrinter", make<zkPrinter>},
    {"zkSystemMetrics", make<zkSystemMetrics>},
    {"zkSystemColors", make<zkSystemColors>},
    {"zkBitmap", make<zkBitmap>},
    {"zkForm", make<zkForm>},
    {"zkToolTip", make<zkToolTip>},
    {"zkPathDialog", make<zkPathDialog>},
    {"zkWindowProc", make<zkWindowProc>},
};

}  // namespace

std::unique_ptr<zkObject> CreateObject(std::string_view progId) {
  constexpr std::string_view prefix = "Ostrakit.";
  if (progId.size() <= prefix.size() || !iequal(progId.substr(0, prefix.size()), prefix)) return nullptr;
  std::string_view name = progId.substr(prefix.size());
  for (const Creatable& c : kClasses)
    if (iequal(name, c.name)) return c.create();
  return nullptr;
}

}  // namespace ostrakit
