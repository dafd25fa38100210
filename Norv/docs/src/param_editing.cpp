// The ShowProperty routing, the host-editor contract and the library dialog through the kernel.
#include "docs/param_editing.h"

#include <cctype>
#include <map>

#include "GrundelEntry.h"
#include "KorvundEntry.h"
#include "Ostrakit/zkCommon.h"
#include "Ostrakit/zkFile.h"
#include "Ostrakit/zkForm.h"
#include "detail.h"
#include "docs/param_arrays.h"
#include "param_path_dialogs.h"
#include "platform/automation_error.h"
#include "platform/messagebox.h"
#include "procdb/catalogue.h"
#include "texts/texts.h"

namespace docs {

namespace {

using detail::upper;

std::map<std::string, HostEditorFactory>& editors() {
  static std::map<std::string, HostEditorFactory> table;
  return table;
}

std::string takeKernelError() {
  BSTR text = nullptr;
  std::string out;
  if (vbGetError(&text) != 0 && text != nullptr) out.assign(text, SysStringByteLen(text));
  SysFreeString(text);
  return out;
}

// The kernel keeps references to the arrays it was handed; none may outlive them.
struct KernelParameters {
  ~KernelParameters() {
    const ParameterArrays none{nullptr, nullptr, nullptr};
    vbPutPar(&none);
  }
};

enum class Outcome { Done, NotFound, LibraryMissing };

// Runs the dialog export on V. V changes only when the dialog handed back other values than it
// was given, so a dialog that was cancelled writes nothing back.
Outcome libraryDialog(const procdb::zkConfig& cfg, procdb::VariantArray& V, const ParamEditContext& ctx) {
  zkFile().zkChDir(ctx.ProgramFolder);
  if (vbCheckLibFn(cfg.DLLName.c_str(), cfg.FKTname.c_str()) != 1) return Outcome::LibraryMissing;
  OwnedParameterArrays handed, unchanged;
  ToParameterArrays(V, handed);
  ToParameterArrays(V, unchanged);
  KernelParameters guard;
  vbPutPar(&handed.arrays());
  zkFile().zkChDir(ctx.ProgramFolder);
  if (vbCallFn(cfg.DLLName.c_str(), cfg.FKTname.c_str()) == 0) {
    std::string text = takeKernelError();
    if (text.empty()) text = texts::GetResString(2509);
    plat::messageBox(text, texts::GetResString(2500), plat::MB_ICONERROR);
    return Outcome::Done;
  }
  ParameterArrays now = handed.arrays();
  vbGetPar(&now);
  handed.Adopt(now);
  if (vbIsSaArray(&handed.arrays().Types) == 0) return Outcome::Done;
  procdb::VariantArray edited = V, before = V;
  FromParameterArrays(handed.arrays(), edited);
  FromParameterArrays(unchanged.arrays(), before);
  if (edited != before) V = std::move(edited);
  return Outcome::Done;
}

// Creates, fills and shows the host editor; true when one is registered under the name.
bool hostEditor(const std::string& name, procdb::VariantArray& V, const ParamEditContext& ctx) {
  const auto it = editors().find(upper(name));
  if (it == editors().end()) return false;
  std::unique_ptr<HostEditor> editor = it->second(ctx.Owner);
  double offset = -0.3;
  zkForm().CenterFormToScreen(&editor->Form(), offset);
  editor->SetPar(V);
  if (editor->Start() && editor->Form().exec() == QDialog::Accepted) editor->GetPar(V);
  return true;
}

}  // namespace

void HostEditor::SetPar(const procdb::VariantArray& Par) {
  m_Par.assign(Par.size(), procdb::Variant());
  for (size_t i = 1; i < Par.size(); ++i) m_Par[i] = Par[i];
}

void HostEditor::GetPar(procdb::VariantArray& Par) const {
  if (Par.size() < m_Par.size()) Par.assign(m_Par.size(), procdb::Variant());
  for (size_t i = 1; i < Par.size() && i < m_Par.size(); ++i) Par[i] = m_Par[i];
}

void RegisterHostEditor(const std::string& name, HostEditorFactory factory) {
  if (factory) editors()[upper(name)] = std::move(factory);
  else editors().erase(upper(name));
}

void EditBoxParameters(const std::string& FunID, procdb::VariantArray& V, const ParamEditContext& ctx) {
  vbDeleteErrorTxt();
  zkFile().zkChDir(ctx.ProgramFolder);
  std::shared_ptr<procdb::zkProcessor> processor = ctx.Catalogue ? ctx.Catalogue->Item(FunID) : nullptr;
  if (!processor) throw plat::AutomationError(91, "Norvalis", "Objektvariable nicht festgelegt");
  const procdb::zkConfig& cfg = *processor->Config();
  const zkLanguage german = 0;
  vbSetLanguage(&german);

  Outcome outcome = Outcome::Done;
  const std::string kind = upper(cfg.DllType), editor = upper(cfg.FKTname);
  if (kind == "X" || kind == "L") {
    if (cfg.DLLName.empty() || cfg.FKTname.empty()) outcome = Outcome::NotFound;
    else if (kind == "L") outcome = libraryDialog(cfg, V, ctx);
    else throw plat::AutomationError(0, "", "");
  } else if (kind == "I") {
    if (editor == "RFILE" || editor == "WFILE") {
      PathDialogs(ctx).FileDialog(editor == "WFILE", cfg.Caption, V);
    } else if (editor == "RPATH" || editor == "WPATH") {
      PathDialogs(ctx).FolderDialog(editor == "WPATH", cfg.Caption, V);
    } else if (!hostEditor(cfg.FKTname, V, ctx)) {
      outcome = Outcome::NotFound;
    }
  } else {
    plat::messageBox(texts::GetResString(2506), ctx.Title, plat::MB_ICONINFORMATION);
  }
  if (outcome == Outcome::NotFound) {
    plat::messageBox(zkCommon().Ins(texts::GetResString(2507)), ctx.Title, plat::MB_ICONERROR);
  } else if (outcome == Outcome::LibraryMissing) {
    const std::string library = zkFile().zkPathAddBackslash(ctx.ProgramFolder) + cfg.DLLName;
    plat::messageBox(zkCommon().Ins(texts::GetResString(2508), library), ctx.Title, plat::MB_ICONERROR);
  }
  vbDeleteErrorTxt();
}

}  // namespace docs
