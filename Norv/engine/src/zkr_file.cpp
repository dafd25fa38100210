#include "engine/zkr_file.h"

#include <fstream>

#include "platform/codepage.h"
#include "platform/replace_file.h"
#include "procdb/errors.h"
#include "procdb/texts.h"
#include "detail.h"

namespace engine {

namespace {

constexpr const char* kIndent = "    ";

// The text as it is written, in Windows-1252 with CR LF; it goes to the file only once it is
// complete.
class LineWriter {
 public:
  // A character the code page cannot hold would write another name or path: the script is
  // refused naming its line, before the file is touched.
  void line(const std::string& text = {}) {
    const plat::Cp1252Encoding encoded = plat::encodeCp1252(text);
    if (!encoded.ok()) procdb::raiseError(5, "brdScript", plat::cp1252RefusalText(text, encoded));
    text_ += encoded.bytes;
    text_ += "\r\n";
  }
  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

void writePins(LineWriter& w, const char* header, const knlDataStreams& pins) {
  if (pins.Count() == 0) return;
  w.line();
  w.line(std::string(kIndent) + header);
  int32_t j = 0;
  for (const knlDataStream& s : pins)
    w.line(kIndent + std::to_string(++j) + " = " + std::to_string(s.ID - 1) + ", " +
           ScriptTypeName(s.DataType));
}

void writeCall(LineWriter& w, const knlCommand& cmd) {
  if (!cmd.ProcessorInfo) raiseObjectNotSet("brdScript");
  const procdb::zkFunction& f = *cmd.ProcessorInfo->Funktion();
  w.line();
  w.line(procdb::Insert("[CALL: |1]{", {cmd.ProcName}));
  w.line();
  w.line(std::string(kIndent) + "[General]");
  w.line(kIndent + ("ID = " + cmd.ProcessorInfo->FunID));
  w.line(kIndent + ("DLL = " + f.DLLName));
  w.line(kIndent + ("Fkt = " + f.FKTname));
  if (cmd.Parameter.Count() > 0) {
    w.line();
    w.line(std::string(kIndent) + "[Parameter]");
    for (const auto& p : cmd.Parameter) w.line(kIndent + p->ParName + " = " + StandardText(p->Value));
  }
  writePins(w, "[PinIn]", cmd.DSInput);
  writePins(w, "[PinOut]", cmd.DSOutput);
  w.line();
  w.line("}");
}

}  // namespace

std::string ScriptTypeName(int32_t dataType) {
  static constexpr const char* kNames[] = {"DT_BYTE", "DT_SHORT", "DT_LONG", "DT_FLOAT", "DT_DOUBLE"};
  return dataType >= 0 && dataType <= 4 ? kNames[dataType] : "";
}

void brdScript::Save(const std::string& sFileName, const std::shared_ptr<knlCommands>& cmds,
                     int32_t Version) {
  if (sFileName.empty() || !cmds) return;
  fileName_ = sFileName;
  commands_ = cmds;
  if (Version != 0) return;
  LineWriter w;
  for (const auto& cmd : *cmds) {
    if (cmd->Command == kCallProcessor) {
      writeCall(w, *cmd);
    } else if (cmd->Command == kDeleteStream) {
      const std::string n = std::to_string(cmd->DelDS - 1);
      w.line();
      w.line("[Delete: " + n + "]");
      w.line("DSID = " + n);
    }
  }
  if (const int cause = plat::replaceFile(sFileName, w.text()); cause != 0)
    throw procdb::FileWriteError("brdScript", sFileName, cause);
}

void brdScript::Load(const std::string& sFileName, const std::shared_ptr<knlCommands>& cmds) {
  if (sFileName.empty() || !cmds) return;
  fileName_ = sFileName;
  commands_ = cmds;
  std::ifstream in(sFileName, std::ios::binary);
  if (!in)
    procdb::raiseError(53, "brdScript", procdb::Text(procdb::kTxtCannotOpen, {sFileName}));
  std::string line;
  while (std::getline(in, line)) {
  }
}

}  // namespace engine
