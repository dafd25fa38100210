#pragma once
// The numbered texts of the board model, German and English, in the workbench's current language.
// Placeholders as in procdb/texts.h ("|a" a double quote, "|n" CR LF, "|1".."|9" the values).
// Numbers below kBoardOwnTexts are looked up in the workbench's text table (texts/texts.h); the
// others are this module's own.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace board {

enum BoardTextId : int32_t {
  kTxtUnknownFileVersion = 102,  // "Unbekannte Dateiversion"
  kTxtLoopRefused = 20001,       // a new connection would close a cycle
  kTxtCommentPrompt = 20014,     // "Kommentar:"
  kTxtTipDelete = 20015,         // tip of a box's close button
  kTxtTipDisable = 20016,        // tip of the lamp of an enabled box
  kTxtTipEnable = 20017,         // tip of the lamp of a disabled box
  kTxtTipParameters = 20018,     // tip of the info button of a box with a parameter dialog
  kTxtTipNoParameters = 20019,   // tip of the info button of a box without one
  kTxtReplaceLosesPins = 20020,  // question before a dropped processor replaces a larger one

  kBoardOwnTexts = 0x7f010000,
  kTxtWorkspaceDamaged,   // |1 file, |2 what is wrong
  kTxtLengthMismatch,     // |1 real length, |2 length in the header
  kTxtBadSectionTable,    // |1 entries, |2 boxes, |3 connections
  kTxtNoWorkspace,        // the file is neither binary nor a text workspace
  kTxtVersionTooNew,      // |1 file, |2 major, |3 minor
  kTxtVersionUnknown,     // |1 file, |2 major, |3 minor
  kTxtLineBreakInValue,   // |1 section, |2 key
  kTxtConnectionOutside,  // |1 connection, |2 boxes in the file
  // A save refused for a value the format cannot hold: |1 one of the kTxt*HasValue texts, whose
  // last value is the reason (a kTxtHolds* text).
  kTxtTextFormatRefused,
  kTxtBinaryFormatRefused,
  kTxtParameterHasValue,   // |1 box, |2 parameter number, |3 value, |4 why
  kTxtEntryHasValue,       // |1 section, |2 key, |3 value, |4 why
  kTxtCommentHasValue,     // |1 box, |2 comment, |3 why
  kTxtScriptPathHasValue,  // |1 path, |2 why
  kTxtHoldsCharacters,     // the value holds characters outside Windows-1252
  kTxtHoldsBlanksAtEnds,   // the value begins or ends with blanks or tabs
  kTxtHoldsLineBreak,      // the value holds a line break
  kTxtHoldsNoFiniteNumber, // the value is NaN or an infinity
  kTxtValueOfNoType,       // |1 section, |2 key, |3 value, |4 the type it should be
  kTxtCommentNotHeld,      // |1 the first character of a typed comment outside Windows-1252
  kTxtCopyRefused,         // |1 one of the kTxt*HasValue texts
};

// A workspace file that ends before the workspace does.
enum CutWorkspaceTextId : int32_t {
  kTxtWorkspaceCutShort = kBoardOwnTexts + 0x100,  // |1 file, |2 what is missing
  kTxtShorterThanHeader,                           // |1 real length, |2 length of the header
  kTxtSectionMissing,                              // |1 section the file names
  kTxtEntryMissing,                                // |1 list section, |2 entry number
};

// The forms of a text workspace file.
enum FormTextId : int32_t {
  kTxtHoldsBytesNoUtf8 = kBoardOwnTexts + 0x300,  // |1 the file's form: the value holds bytes that are no UTF-8
  kTxtWorkspaceNotRead,                           // |1 file, |2 why (its form is not read)
};

// A workspace file that cannot be held in memory.
enum LargeWorkspaceTextId : int32_t {
  kTxtWorkspaceTooLarge = kBoardOwnTexts + 0x200,  // |1 file
};

// The text with its placeholders not replaced; empty when unknown.
std::string GetResString(int32_t id);
// GetResString with the placeholders replaced.
std::string Text(int32_t id, std::initializer_list<std::string_view> values = {});

}  // namespace board
