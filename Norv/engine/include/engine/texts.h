#pragma once
// The numbered texts of the kernel engine, looked up in the workbench's text table
// (texts/texts.h) below kEngineOwnTexts and in the engine's own above, with their placeholders: "|a" a double quote, "|n" CR LF, "|1".."|9" the values
// (procdb::Insert fills them in one pass, so a value's own "|1" stays as it is).
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

enum EngineTextId : int32_t {
  kTxtUnexpectedError = 2498,  // |1 error and number, |2 object::procedure
  kTxtProgramCaption = 2501,
  kTxtNoProcessors = 20002,
  kTxtFunctionMissing = 20003,   // |1 box, |2 library, |3 function
  kTxtProcessorUnknown = 20004,  // |1 box
  kTxtInputPinOpen = 20005,      // |1 box, |2 pin
  kTxtOutputPinOpen = 20006,     // |1 box, |2 pin
  kTxtCheckNoErrors = 20007,
  kTxtFileNotChosen = 20008,
  kTxtFileNotFound = 20009,      // followed by the file
  kTxtFileReadOnly = 20010,      // followed by the file
  kTxtPathNotChosen = 20011,
  kTxtPathNotFound = 20012,      // followed by the folder
  kTxtCycle = 20013,
  kTxtRunHeader = 40001,         // |1 workspace name
  kTxtProcStarted = 40002,       // |1 box
  kTxtWarning = 40003,           // |1 warning, |2 box, |3 library
  kTxtProcSucceeded = 40005,
  kTxtRunStopped = 40007,
  kTxtRunNoErrors = 40008,
  kTxtWarningCount = 40009,      // |1 count
  kTxtUnexpectedProcError = 40011,
  kTxtProcError = 40012,         // |1 error, |2 box, |3 library
  kTxtUnexpectedProcErrorBox = 40013,

  // The engine's own texts, not in the workbench's table.
  kEngineOwnTexts = 0x7f020000,
  kTxtPictureFileUnwritable,  // |1 the file written instead, |2 the file the box names
  kTxtPictureFileInUse,       // |1 the file written instead, |2 the file the box names
};

// The text in the workbench's current language, placeholders not replaced; empty when unknown.
std::string GetResString(int32_t id);
// GetResString with the placeholders replaced.
std::string Text(int32_t id, std::initializer_list<std::string_view> values = {});

}  // namespace engine
