#include "engine/check.h"

#include "Ostrakit/zkCommon.h"
#include "Ostrakit/zkFile.h"
#include "board/boxes.h"
#include "detail.h"
#include "engine/texts.h"
#include "procdb/catalogue.h"

namespace engine {

namespace {

constexpr const char* kCrLf = "\r\n";

bool fedByEnabledBox(const board::Board& board, int32_t k, int32_t pin) {
  for (const board::pbConnector& c : board.Connections)
    if (c.ProzIn == k && c.PinIn == pin && board.box(c.ProzOut).Enabled()) return true;
  return false;
}

bool feedsEnabledBox(const board::Board& board, int32_t k, int32_t pin) {
  for (const board::pbConnector& c : board.Connections)
    if (c.ProzOut == k && c.PinOut == pin && board.box(c.ProzIn).Enabled()) return true;
  return false;
}

// The value with a file or folder name resolved against the board's folders, for the check only.
std::string resolve(const board::Board& board, const std::string& value) {
  const std::string lower = LowerAscii(value);
  const zkFile files;
  for (const char* prefix : {"rfile://", "wfile://"}) {
    if (lower.find(prefix) == std::string::npos) continue;
    if (value.size() == 8) return value;
    const std::string rest = zkCommon().StringCut(value, prefix, 0);
    std::string found = files.zkDir(rest, board.ProjPath);
    if (found.empty() && prefix[0] == 'r') found = files.zkDir(rest, board.AppPath);
    return found.empty() ? value : prefix + found;
  }
  for (const char* prefix : {"rpath://", "wpath://"}) {
    if (lower.find(prefix) == std::string::npos) continue;
    if (value.size() == 8) return value;
    const std::string rest = zkCommon().StringCut(value, prefix, 0);
    const bool belowProject = rest.starts_with('\\') && !rest.starts_with("\\\\");
    return belowProject && FoundByName(board.ProjPath + rest, 16) ? prefix + board.ProjPath + rest
                                                                 : value;
  }
  return value;
}

// The parameter in which a picture output names the file it writes for its window: the run
// engine writes a file of the user's own where that one cannot be written.
constexpr size_t kPictureFileParameter = 4;

// Sets the message of the last parameter in order that fails; a parameter that passes leaves it.
void checkParameters(const board::Board& board, const board::pbProcessor& box, bool pictureOutput,
                     std::string& message) {
  for (size_t k = 1; k < box.Param.size(); ++k) {
    if (box.Param[k].vt() != VT_BSTR) continue;
    // The prefixes are told apart in lower case; the name keeps the letter case the box holds
    // (the lookups ignore case), so that a finding names a file that exists on a disk that tells
    // case apart.
    const std::string resolved = resolve(board, box.Param[k].text());
    const std::string v = LowerAscii(resolved);
    const std::string rest = resolved.size() > 8 ? resolved.substr(8) : std::string();
    if (v.find("file://") != std::string::npos) {
      if (v == "rfile://" || v == "wfile://")
        message = GetResString(kTxtFileNotChosen);
      else if (v.starts_with("rfile://") && !FoundByName(rest, 0))
        message = GetResString(kTxtFileNotFound) + rest;
      else if (v.starts_with("wfile://") && !(pictureOutput && k == kPictureFileParameter) &&
               !zkFile().CheckForWrite(rest, {}, false))
        message = GetResString(kTxtFileReadOnly) + rest;
    }
    if (v.find("path://") != std::string::npos) {
      if (v == "rpath://" || v == "wpath://") {
        message = GetResString(kTxtPathNotChosen);
        continue;
      }
      if (v.starts_with("rpath://") && !FoundByName(rest, 16))
        message = GetResString(kTxtPathNotFound) + rest;
    }
  }
}

}  // namespace

bool brdScriptCheck::CheckProcessors(const board::Board& board) {
  ScriptError.clear();
  bool found = false;
  const auto add = [&](const std::string& line) {
    ScriptError += line + kCrLf;
    found = true;
  };
  if (board.BoxCount() == 0) add(GetResString(kTxtNoProcessors));
  for (int32_t k = 1; k <= board.BoxCount(); ++k) {
    const board::pbProcessor& box = board.box(k);
    const std::string name = board::brdProz::GetProcName(board, k);
    if (!box.FunctionInDLL) {
      if (!board.ProcessorDatabase) raiseObjectNotSet("brdScriptCheck");
      const auto desc = board.ProcessorDatabase->Item(box.FunID);
      if (!desc)
        add(Text(kTxtProcessorUnknown, {name}));
      else
        add(Text(kTxtFunctionMissing, {name, desc->Funktion()->DLLName, desc->Funktion()->FKTname}));
      continue;
    }
    if (!box.Enabled()) continue;

    std::string message;
    bool interrupted = false;
    try {
      const auto desc = board.ProcessorDatabase ? board.ProcessorDatabase->Item(box.FunID) : nullptr;
      checkParameters(board, box, desc && desc->OutPutType == 4, message);
    } catch (...) {
      // A search the platform refuses ends this box's parameter check; the box keeps its line.
      interrupted = true;
    }
    if (interrupted || !message.empty()) add(name + message);

    for (int32_t p = 1; p <= box.InPinCount(); ++p)
      if (box.InPin(p).Required && !fedByEnabledBox(board, k, p))
        add(Text(kTxtInputPinOpen, {name, std::to_string(p)}));
    for (int32_t p = 1; p <= box.OutPinCount(); ++p)
      if (box.OutPin(p).Required && !feedsEnabledBox(board, k, p))
        add(Text(kTxtOutputPinOpen, {name, std::to_string(p)}));
  }
  if (found) return false;
  ScriptError = Text(kTxtCheckNoErrors) + kCrLf;
  return true;
}

}  // namespace engine
