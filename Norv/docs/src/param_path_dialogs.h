#pragma once
// The file and folder dialogs of the parameter editing (editors "Rfile", "Wfile", "Rpath",
// "Wpath"). Element 1 of V is the path value with its prefix, element 2 the file dialog's filter
// ("description|pattern|..."), element 3 the default extension without point. A chosen file or
// folder is stored in element 1 as the prefix followed by the path relative to the base folder of
// relative paths; Cancel changes nothing.
#include <string>

#include "docs/param_editing.h"

namespace docs {

class PathDialogs {
 public:
  explicit PathDialogs(const ParamEditContext& context) : ctx_(context) {}
  // Open ("Rfile://") or save ("Wfile://") dialog; caption "" gives text 11 or 12.
  void FileDialog(bool save, const std::string& caption, procdb::VariantArray& V);
  // Source ("Rpath://", must exist) or destination ("Wpath://", may be made) folder; caption ""
  // gives text 2504 or 2505.
  void FolderDialog(bool destination, const std::string& caption, procdb::VariantArray& V);

 private:
  const ParamEditContext& ctx_;
};

}  // namespace docs
