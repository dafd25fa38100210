#include <QString>
#include <QTextEdit>
#include <filesystem>
#include <system_error>

#include "GrundelEntry.h"
#include "Ostrakit/zkCommon.h"
#include "Ostrakit/zkFile.h"
#include "Zentrov/Kernel.h"
#include "kernel_library.h"
#include "platform/automation_error.h"
#include "protocol.h"
#include "run_state.h"

namespace zentrov {

void Kernel::ViewStep(RunState& run, int32_t index, bool reset) {
  OutputView* view = View(index);
  if (!zkCommon().ObjTest(view)) return;
  if (reset) view->Reset();
  run.itemError = view->Start();
  if (run.itemError.empty()) {
    if (m_fPopUpOutputWindow) view->Show();
    return;
  }
  const std::string& caption = m_Work[static_cast<size_t>(run.item)].Caption;
  const std::string prefix = m_fShowOutput && m_fAdvProt ? std::string() : caption + ": ";
  ProtocolWrite(run.protocol, prefix + run.itemError + "\r\n", kDarkRed);
  run.errorFlag = true;
  ++run.errorCount;
}

bool Kernel::PictureStep(RunState& run, WorkItem& item) {
  OutputView* view = View(item.GraficOut);
  if (!zkCommon().ObjTest(view)) return true;
  ParameterArrays now = item.Par.Record();
  if (library_->getPar(now) == 0) return false;
  item.Par.Adopt(now);

  // Parameter 3 of the display processor names its picture file, behind an 8-character prefix.
  std::string s;
  SAFEARRAY* slot = nullptr;
  if (const SAFEARRAY* texts = item.Par.Record().Texts; texts != nullptr && SafeArrayElementCount(texts) > 3)
    slot = static_cast<SAFEARRAY* const*>(texts->pvData)[3];
  BSTR b = nullptr;
  if (CByteToBstr(&slot, &b) >= 0 && b != nullptr) s.assign(b, SysStringByteLen(b));
  SysFreeString(b);

  std::string p = s.size() > 8 ? s.substr(8) : std::string();
  if (!p.empty() && p[0] == '\\') p = g_sDir() + p;
  const std::string f = p.empty() ? std::string() : zkFile().zkDir(p, g_sDir());
  if (f.empty()) {
    const std::string failure =
        "Prozessor-Fehler: Die Anzeige des Bildes ist gescheitert.\r\nProzessor: " + item.Caption;
    // Without a protocol view to take the failure, it ends the run as the item's error, named by
    // its own text.
    if (run.protocol == nullptr) {
      run.itemError = failure;
      return false;
    }
    ProtocolWrite(run.protocol, failure + "\r\n", kDarkRed);
    run.errorFlag = true;
    ++run.errorCount;
    return true;
  }
  view->LoadPic(f, true);
  if (m_fPopUpOutputWindow) view->Show();
  std::error_code ec;
  const bool exists = std::filesystem::exists(f, ec);
  if (m_fDeleteTempFile) {
    if (exists && !std::filesystem::remove(f, ec))
      throw plat::AutomationError(75, "Zentrov", "Fehler beim Zugriff auf Pfad/Datei: " + f);
  } else {
    m_sTempFile = exists ? f : std::string();
  }
  return true;
}

void Kernel::ConsoleStep(int32_t index) {
  OutputView* view = View(index);
  if (!zkCommon().ObjTest(view)) return;
  std::string console;
  if (!library_->takeConsole(console)) console = "Error";
  QTextEdit* text = view->txtOut();
  if (text == nullptr) RaiseNotSupported("txtOut");
  text->setPlainText(QString::fromStdString(console));
  if (m_fPopUpOutputWindow) view->Show();
}

}  // namespace zentrov
