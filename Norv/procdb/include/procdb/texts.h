#pragma once
// The numbered message texts of the processor database, German and English, with placeholders:
// "|a" a double quote, "|t" a tab, "|r" a carriage return, "|n" CR LF, "|1" ... "|9" the values.
// The numbers 30001 to 30004 are looked up in the workbench's text table (texts/texts.h); the
// texts above kOwnTextsStart are this module's own.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "texts/texts.h"

namespace procdb {

using Language = texts::Language;

// The language of the texts, the workbench's one switch (texts::SetLanguage); German until set.
void SetLanguage(Language language);
Language CurrentLanguage();

enum TextId : int32_t {
  kTxtFunIdRequired = 30001,
  kTxtParamWithoutName = 30002,
  kTxtParamDuplicate = 30003,
  kTxtParamNotNumeric = 30004,

  kOwnTextsStart = 0x7f000000,
  kTxtOverflow,            // |1 value, |2 type name
  kTxtTypeMismatch,        // |1 text, |2 what was expected
  kTxtNoSuchPosition,      // |1 position, |2 count
  kTxtNoSuchKey,           // |1 key
  kTxtDuplicateKey,        // |1 key
  kTxtNoFileOpen,
  kTxtReadPastEnd,         // |1 file
  kTxtCannotOpen,          // |1 file
  kTxtCannotWrite,         // |1 file
  kTxtDamagedDataBase,     // |1 file, |2 what is wrong
  kTxtDamagedLibraryList,  // |1 file, |2 what is wrong
  kTxtGroupCycle,          // |1 group key, |2 file
  kTxtGroupMissing,        // |1 group number, |2 file
  kTxtParamType,           // |1 type code, |2 section, |3 key
  kTxtTextTooLong,         // |1 length
  kTxtNegativeLength,      // |1 length, |2 file
  kTxtBadValueType,        // |1 type code
  kTxtCannotMakeFolder,    // |1 folder, |2 the cause
  kTxtNoFolder,            // |1 path
  kTxtFolderNotWritable,   // |1 folder
  kTxtLibraryPassedOver,   // |1 library, |2 why it cannot be described
  kTxtServedFromMemory,    // the rebuilt catalogue serves this start, unsaved
  kTxtCannotWriteBecause,  // |1 file, |2 the cause
  kTxtFolderGone,          // |1 folder
  kTxtFileNotWritable,
  kTxtNoRoom,
  kTxtTooLarge,
  kTxtLibraryEndedDescribing,  // |1 library, |2 what it did (one of the five below)
  kTxtEndedWithSignal,         // |1 signal number
  kTxtEndedWithExit,           // |1 exit status
  kTxtDidNotAnswer,            // |1 seconds
  kTxtAnswersUnreadable,
  kTxtDescriberFailed,         // |1 describer program, |2 what is wrong with it (one of the four below)
  kTxtLinkInItsPlace,      // a symbolic link at the name of a file the program keeps for itself
  kTxtFolderInItsPlace,
  kTxtNoFileInItsPlace,    // a pipe, a socket or a device at the name
  kTxtNotInCodePage,       // |1 text, |2 the first character Windows-1252 cannot hold
  kTxtClosedChannel,            // what a library did: closed the answers' channel and ran on
  kTxtLibraryEndedEarlier,      // |1 library, |2 what it did when a start before described it
  kTxtDescriberCannotStart,     // |1 the cause
  kTxtDescriberSilent,          // |1 seconds
  kTxtDescriberOtherVersion,    // |1 what it said it is, |2 what it should be
  kTxtDescriberEndedEarly,      // |1 how it ended
  kTxtNameNotHeld,              // |1 file, |2 why its name cannot be kept
  kTxtNameNotUtf8,
  kTxtNameNotInCodePage,        // |1 the character
  kTxtNameHoldsSeparator,       // |1 the separator
  kTxtNameSharesEntry,          // |1 the listed name it differs from only in case
  kTxtDamagedFailureRecord,     // |1 file, |2 line
};

// The text in the current language with its placeholders not replaced; empty when unknown.
std::string GetResString(int32_t id);
// Replaces the placeholders (see above) in one pass, so a value's own "|1" stays as it is.
std::string Insert(std::string_view text, std::initializer_list<std::string_view> values);
// GetResString followed by Insert.
std::string Text(int32_t id, std::initializer_list<std::string_view> values = {});

}  // namespace procdb
