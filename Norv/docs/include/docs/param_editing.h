#pragma once
// Parameter editing of one box: the handler of the board's ShowProperty event.
//
// The processor's dialog description (zkConfig of the catalogue entry found by the box's function
// identifier, compared without regard to case) says how its parameters are edited:
//   DllType "L"  the dialog export FKTname of the library DLLName, run through the kernel library
//                (vbCheckLibFn, vbPutPar, vbCallFn, vbGetPar);
//   DllType "I"  an editor of the program by FKTname: "Rfile"/"Wfile" a file dialog to open or to
//                save, "Rpath"/"Wpath" a folder dialog for a source or a destination folder, any
//                other name a host editor registered under that name (RegisterHostEditor);
//   DllType "X"  no such dialog exists: the handler fails (the caller's error report);
//   otherwise    no dialog: text 2506 "Kein Konfigurationsmenü erforderlich!".
// All names compare without regard to case. A missing library or export gives text 2508 with
// the program folder and the library's name; an empty name or an unknown editor text 2507.
//
// Whatever an editor changes is written into V, the box's own array; Cancel in any editor, a
// failed library dialog and every message above leave V exactly as it was. Errors outside the
// dialogs propagate to the caller (a function identifier the catalogue does not hold raises
// automation error 91).
#include <QDialog>
#include <functional>
#include <memory>
#include <string>

#include "procdb/variant.h"

namespace procdb {
class zkProcessors;
}

namespace docs {

// The host-editor contract: one instance per edit, driven SetPar, Start, the form shown modally,
// GetPar. The editor keeps its own copy m_Par; OK in the form stores the edited values into it,
// Cancel leaves it, so GetPar then hands the values back unchanged.
class HostEditor {
 public:
  virtual ~HostEditor() = default;
  // m_Par becomes a copy of Par (element 0 left empty).
  void SetPar(const procdb::VariantArray& Par);
  // Fills the form from m_Par; false when there is nothing to show (the editor has said why).
  virtual bool Start() = 0;
  // The editor's modal form.
  virtual QDialog& Form() = 0;
  // Copies elements 1.. of m_Par into Par; when m_Par is longer, Par is first made a new array
  // of m_Par's length (its old contents, element 0 included, dropped).
  void GetPar(procdb::VariantArray& Par) const;

 protected:
  procdb::VariantArray m_Par;
};

using HostEditorFactory = std::function<std::unique_ptr<HostEditor>(QWidget* owner)>;
// Registers the editor the program offers under `name` ("Stichprobe", "TextOut", ...), replacing
// one registered before under that name (without regard to case). An empty factory removes it.
void RegisterHostEditor(const std::string& name, HostEditorFactory factory);

// What the routing needs of its surroundings.
struct ParamEditContext {
  std::shared_ptr<procdb::zkProcessors> Catalogue;
  // The program folder (where a dialog's library is looked for and named in text 2508).
  std::string ProgramFolder;
  // The base folder of relative paths in path parameters (GetRelPathBase; may raise).
  std::function<std::string()> RelPathBase;
  // Owner of the dialogs, and the title of the routing's own messages (the main window's caption).
  QWidget* Owner = nullptr;
  std::string Title = "Norvalis";
};

// The ShowProperty handler: routes the edit of V (the parameter array of a box of processor
// FunID) as described above.
void EditBoxParameters(const std::string& FunID, procdb::VariantArray& V, const ParamEditContext& context);

// --- the steps, for the editors' own tests -------------------------------------------------------

// The folder and file a path dialog opens with for value X and prefix P ("Rfile://", ...): a value
// holding P (and more than P) gives the folder of its path (relative ones resolved against base;
// one that begins with a single "\" tried under base, then under the program folder, else base
// itself) and its file name; anything else the base folder and no file.
struct InitialPlace {
  std::string Folder;
  std::string File;
};
InitialPlace InitialFolder(const std::string& X, const std::string& P, const std::string& base,
                           const std::string& programFolder);
// The 1-based filter entry ("description|pattern|..." pairs) whose description first holds the
// extension, else the first one whose pattern holds it, else 1 (also for an empty extension).
int FilterIndex(const std::string& filter, const std::string& extension);
// The stored form of a chosen path: the path relative to base when there is a relative path
// between them, else the path itself. Folder marks the chosen path as a folder.
std::string RelativeToBase(const std::string& base, const std::string& path, bool folder);

}  // namespace docs
