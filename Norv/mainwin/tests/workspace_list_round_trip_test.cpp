// A workspace list as a user writes it (Windows-1252, CR LF) read back: every workspace path the
// list form can hold comes back as written, each once, in file order.
#include <rapidcheck/gtest.h>

#include "norvalis/testing/user_values.h"
#include "test_support.h"

namespace mainwin::test {
namespace {

using norvalis::testing::genUserText;
using norvalis::testing::writeFile;

// Whether a line of the list's "Files" section can carry the path: the code page holds it, the
// line is read trimmed, whole, and is neither a comment, a section, a key nor a block mark (a
// brace at the end of a line without "=" opens or closes a block of the hierarchical form).
bool listHolds(const std::string& path) {
  if (path.empty() || !plat::holdsInCp1252(path)) return false;
  if (path.find_first_of(std::string("\r\n=\0", 4)) != std::string::npos) return false;
  const char first = path.front(), last = path.back();
  return first != ' ' && first != '\t' && last != ' ' && last != '\t' && first != ';' && first != '[' && last != '{' &&
         last != '}';
}

// The list file's bytes with these paths under "Files".
std::string listFile(const std::vector<std::string>& paths) {
  std::string text = "[Files]\r\n";
  for (const std::string& p : paths) text += p + "\r\n";
  return plat::encodeCp1252(text).bytes;
}

std::vector<std::string> writtenOf(const std::string& file, const std::string& program) {
  zkWorkspaceList list;
  list.Load(file, program);
  std::vector<std::string> written;
  for (const auto& e : list.m_ProjectFiles()) written.push_back(e.Written);
  return written;
}

RC_GTEST_PROP(WorkspaceListRoundTrip, EveryPathTheListCanHoldComesBackAsWritten, ()) {
  TempDir program, data;
  std::vector<std::string> paths;
  for (const std::string& p : *rc::gen::container<std::vector<std::string>>(genUserText()))
    if (listHolds(p) && std::find(paths.begin(), paths.end(), p) == paths.end()) paths.push_back(p);
  const std::string file = data / "liste.zkl";
  writeFile(file, listFile(paths));
  RC_ASSERT(writtenOf(file, program.path()) == paths);
}

}  // namespace
}  // namespace mainwin::test
