#include <QTextEdit>
#include <charconv>

#include "Ostrakit/zkCommon.h"
#include "Ostrakit/zkForm.h"
#include "Zentrov/Kernel.h"
#include "kernel_library.h"
#include "platform/automation_error.h"
#include "protocol.h"

namespace zentrov {

std::string Seconds(uint32_t milliseconds) {
  char buffer[32];
  const auto r = std::to_chars(buffer, buffer + sizeof buffer, milliseconds / 1000.0);
  return std::string(buffer, r.ptr);
}

void RaiseSubscript() { throw plat::AutomationError(9, "Zentrov", "Index außerhalb des gültigen Bereichs"); }

void RaiseObjectNotSet() {
  throw plat::AutomationError(91, "Zentrov", "Objektvariable oder With-Blockvariable nicht festgelegt");
}

void RaiseNotSupported(const char* member) {
  throw plat::AutomationError(438, member, "Objekt unterstützt diese Eigenschaft oder Methode nicht");
}

OutputView* Kernel::View(int32_t index) const {
  if (index < 0 || static_cast<size_t>(index) >= m_oView.size()) RaiseSubscript();
  return m_oView[static_cast<size_t>(index)];
}

OutputView* Kernel::UsableView(int32_t index) const {
  // An index beyond the views (views the client changed since the load) names no view, as an
  // empty element does.
  if (index < 0 || static_cast<size_t>(index) >= m_oView.size()) return nullptr;
  OutputView* v = m_oView[static_cast<size_t>(index)];
  return zkCommon().ObjTest(v) ? v : nullptr;
}

void Kernel::ProtocolWrite(OutputView* protocol, const std::string& text, uint32_t colour) {
  if (protocol == nullptr) RaiseObjectNotSet();
  QTextEdit* control = protocol->RichText();
  if (control == nullptr) RaiseNotSupported("Text");
  zkForm().AddText2Ctrl(control, text, true, colour);
}

std::string LineStart(OutputView& view) {
  const QTextEdit* text = view.RichText();
  if (text == nullptr) return {};
  const QString shown = text->toPlainText();
  return shown.isEmpty() || shown.endsWith('\n') ? std::string() : std::string("\r\n");
}

void Kernel::ReportRunError(std::string& sMsg) {
  OutputView* view = UsableView(m_Common.Protocol);
  if (view == nullptr) return;
  ProtocolWrite(view, "\r\nFehler während Workspaceausführung: \r\n" + sMsg, kDarkRed);
  if (m_fTime)
    ProtocolWrite(view, "\r\n\r\n" + TimeOfDay() + ", " + Seconds(plat::timeGetTime() - m_lStartTime) + " s\r\n",
                  kWindowTextColour);
  view->ZOrder(0);
  ProtocolWrite(view, "", kWindowTextColour);
}

bool Kernel::CallFnPtr(FktEntry& entry) { return library_->callAddress(entry.lpFktPtr, entry.sLib, entry.sFkt); }

bool Kernel::DeleteWorkStreams(int32_t index) {
  try {
    if (index < 0 || static_cast<size_t>(index) >= m_Work.size()) return false;
    const std::vector<int32_t>& mem = m_Work[static_cast<size_t>(index)].Mem;
    if (mem.empty()) return false;
    for (size_t k = 1; k < mem.size(); ++k) library_->deleteStream(mem[k]);
    return true;
  } catch (...) {
    return false;
  }
}

}  // namespace zentrov
