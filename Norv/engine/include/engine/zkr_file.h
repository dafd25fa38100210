#pragma once
// brdScript: the kernel script text (.zkr), a readable copy of a compiled command list as the run
// engine hands it to the kernel library (stream numbers counted from 0, -1 for none). It is
// written for inspection and never read back to run.
//
// Layout (Windows-1252, CR LF line ends, indent of four blanks). Per call command:
//   (empty) / "[CALL: <ProcName>]{" / (empty) /
//   indent "[General]" / indent "ID = <FunID>" / indent "DLL = <library>" / indent "Fkt = <export>"
//   with parameters:   (empty) / indent "[Parameter]" / indent "<name> = <value>" per parameter
//   with input pins:   (empty) / indent "[PinIn]" / indent "<j> = <stream - 1>, <type name>"
//   with output pins:  the same under "[PinOut]"
//   (empty) / "}"
// Per delete command: (empty) / "[Delete: <DelDS - 1>]" / "DSID = <DelDS - 1>".
// Values are written by the standard conversion (numbers in the user's number format), type
// names by ScriptTypeName. A command of any other code writes nothing.
//
// Errors raise plat::AutomationError to the caller: a file that cannot be written
// (procdb::FileWriteError, 75, with the system's cause), a call command without processor
// description (91). The text is built whole before it replaces the file (plat::FileReplacement),
// so a write that fails leaves the file that was there as it was.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/script.h"

namespace engine {

// "DT_BYTE", "DT_SHORT", "DT_LONG", "DT_FLOAT", "DT_DOUBLE" for 0 to 4; the empty text otherwise.
std::string ScriptTypeName(int32_t dataType);

class brdScript {
 public:
  // Nothing when the name is empty or there is no list; otherwise remembers both and, for
  // version 0, writes the text (an existing file is replaced). Other versions write nothing.
  void Save(const std::string& sFileName, const std::shared_ptr<knlCommands>& cmds,
            int32_t Version);
  // Nothing when the name is empty or there is no list; otherwise remembers both and reads the
  // file through (a missing file raises error 53). The list is left as it is.
  void Load(const std::string& sFileName, const std::shared_ptr<knlCommands>& cmds);
  // No section reader exists: false.
  bool LoadSection([[maybe_unused]] const std::string& TXT,
                   [[maybe_unused]] const std::string& strSectionName) {
    return false;
  }

  const std::string& FileName() const { return fileName_; }
  const std::shared_ptr<knlCommands>& Commands() const { return commands_; }

 private:
  std::string fileName_;
  std::shared_ptr<knlCommands> commands_;
};

}  // namespace engine
