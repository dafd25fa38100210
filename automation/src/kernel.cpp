#include "Zentrov/Kernel.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include "Ostrakit/zkFile.h"
#include "Zentrov/ComProcessor.h"
#include "Ostrakit/zkIniFile.h"
#include "hidden_window.h"
#include "kernel_library.h"
#include "platform/automation_error.h"
#include "platform/paths.h"
#include "protocol.h"

namespace zentrov {

namespace {

// Loading Zentrov.so makes the class creatable by its ProgID.
const plat::ProgIdRegistrar kernelClass(kKernelProgId, [] { return std::make_unique<Kernel>(); });

}  // namespace

Kernel::Kernel() : Kernel(std::make_unique<KernelLibrary>()) {}

Kernel::Kernel(std::unique_ptr<KernelLibrary> library)
    : library_(std::move(library)),
      m_Fkt(1),
      m_EventForm(std::make_unique<HiddenWindow>(
          [this](int32_t wMsg, int32_t wParam, int32_t lParam) { m_EventForm_RESULT(wMsg, wParam, lParam); })) {}

Kernel::~Kernel() {
  if (m_fKernelLib) FreeLibraries();
  m_EventForm->Unload();
  m_EventForm.reset();
}

void Kernel::SetEvents(KernelEvents events) { events_ = std::move(events); }

HWND Kernel::EventWindow() { return m_EventForm->hWnd(); }

void Kernel::m_EventForm_RESULT(int32_t wMsg, int32_t wParam, int32_t lParam) {
  if (!events_.RESULT) return;
  int32_t lProcID = 1;
  events_.RESULT(lProcID, wMsg, wParam, lParam);
}

bool Kernel::Zentrov(std::string& sScript, ViewArray& oView) {
  SetoView(oView);
  m_sScript = sScript;
  bool load = true;
  Start(load);
  return false;
}

zkValue Kernel::SetDir(std::string& sDir) {
  // The working folder changes only once the folder is current: a folder that cannot be made
  // current fails the call and leaves the working folder as it was, so later loads do not look
  // for scripts and parameter files in a folder that was never taken.
  zkFile().zkChDir(sDir);
  // A relative folder is kept as the folder it made current: left relative, every later lookup
  // below the working folder (the script, file parameters, pictures) would start from it a
  // second time, inside itself, and find nothing.
  const bool drive = sDir.size() >= 2 && sDir[1] == ':';
  std::error_code ec;
  std::string current;
  if (!drive && !std::filesystem::path(plat::nativePath(sDir)).is_absolute())
    current = std::filesystem::current_path(ec).string();
  g_sDir() = current.empty() ? sDir : current;
  m_sAppPath = g_sDir();
  return {};
}

void Kernel::SetSafetyFnOnOff(bool& f) { m_lSafety = f ? 1 : 0; }

bool Kernel::StopKernel() {
  m_fStop = true;
  library_->sendMessage(MSG_STOPKERNEL, 0, 0);
  return false;
}

bool Kernel::SetoView(ViewArray& oView) {
  if (!oView.empty()) m_oView = oView;
  return false;
}

bool Kernel::GetoView(ViewArray& oView) {
  oView = m_oView;
  return false;
}

void Kernel::Script(const std::string& value) {
  // Loading while a run is under way would pull the tables from under it: the assignment is
  // refused, and the client (an event handler inside the run) hears why.
  if (running_)
    throw plat::AutomationError(5, "Zentrov",
                                "Das Script \"" + value + "\" kann nicht geladen werden, solange das Script \"" +
                                    m_sScript + "\" läuft.");
  m_sScript = value;
  LoadScript();
}

void Kernel::MainHWnd(HWND value) { library_->setMainWindow(value); }

int32_t Kernel::AddClient(HWND& hwnd) {
  m_hWndClient = hwnd;
  return library_->addClientWindow(m_EventForm->hWnd());
}

int32_t Kernel::RemoveClient(HWND& hwnd) {
  m_hWndClient = nullptr;
  return library_->removeClientWindow(hwnd);
}

void Kernel::ProcPath(const std::string& value) {
  if (value.empty() || value.back() == '\\')
    m_sProcPath = value;
  else
    m_sProcPath = value + "\\";
}

// --- ActiveX processors -----------------------------------------------------------------------

bool Kernel::CheckComDll(std::string& s, std::shared_ptr<plat::CreatableObject>& o) {
  try {
    o = plat::CreateObject(s);
    return true;
  } catch (...) {
    return false;
  }
}

void Kernel::CallComEntry(std::shared_ptr<plat::CreatableObject>& o, std::string& sFkt, bool& fResult) {
  fResult = true;
  try {
    auto* processor = dynamic_cast<ComProcessor*>(o.get());
    if (processor == nullptr) RaiseNotSupported("zkDllEntry");
    std::string dir = g_sDir();
    processor->SetDir(dir);
    processor->zkDllEntry(sFkt);
  } catch (...) {
    fResult = false;
  }
}

bool Kernel::CallComFkt(std::shared_ptr<plat::CreatableObject>& o, std::string& sFkt) {
  bool ok = false;
  CallComEntry(o, sFkt, ok);
  if (!ok) CallComEntry(o, sFkt, ok);
  return ok;
}

}  // namespace zentrov
