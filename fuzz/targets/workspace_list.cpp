// The workspace list (.zkl) that the File menu runs, read as the main window reads it. The log
// it names is kept inside this process's folder: the value of a line naming it loses its path
// separators and dots, since the reader empties the file the list names.
#include <algorithm>
#include <cctype>
#include <string>

#include "fuzz_support.h"
#include "mainwin/workspace_list.h"
#include "platform/automation_error.h"

namespace {

std::string withLogInScratch(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find_first_of("\r\n", start);
    if (end == std::string::npos) end = text.size();
    std::string lower = text.substr(start, end - start);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    if (lower.find("logfile") != std::string::npos)
      for (size_t k = start; k < end; ++k)
        if (text[k] == '/' || text[k] == '\\' || text[k] == '.') text[k] = '_';
    start = end + 1;
  }
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::silenceMessageBoxes();
  const std::string text = withLogInScratch(data, size);
  const std::string path =
      fuzz::writeInput(reinterpret_cast<const uint8_t*>(text.data()), text.size(), "input.zkl");
  mainwin::zkWorkspaceList list;
  try {
    list.Load(path, fuzz::scratchFolder());
  } catch (const plat::AutomationError&) {
    return 0;
  }
  if (list.Enabled() != !list.m_ProjectFiles().empty()) fuzz::finding("the list is enabled without entries");
  list.Add2LogFile("Lauf\r\n");
  return 0;
}
