#pragma once
// knlScriptOld: reads an old-format kernel script (.zkr), already loaded into a zkIniFile, into
// the work-item table and the [Common] record.
//
// The table must already hold one item per key of [Run] (the script loader sizes it and sets
// lFkt); the reader fills every other field and takes the number of items from the table.
// Missing keys read as their defaults; asking for a key adds it, empty, to the ini object in
// memory (the file is not changed).
//
// Failure: the readers answer false. ReadScript, ReadParameters, ReadPinTable and ReadMemory
// catch what is raised inside (a value that is no number where one is needed, a [Memory] value
// that is no work item) and answer false; the other readers let it through to ReadScript, which
// answers false. When the thread's Debug setting is on (g_fDebug, Kernel::Start reads it),
// nothing is caught: plat::AutomationError reaches the caller. A false read leaves the table
// partly filled. Every reader takes an optional Refusal, which a false read fills with the
// section and key it could not use.
#include <cstdint>
#include <string>
#include <vector>

#include "Zentrov/WorkItem.h"

class zkIniFile;

namespace zentrov::knlScriptOld {

// Where a read was refused: the section and key, and the value found there (empty when the key
// is missing or empty); `reason` says why where the value alone does not (empty otherwise), and
// stands alone for a refusal of the section as a whole (`key` empty).
struct Refusal {
  std::string section;
  std::string key;
  std::string value;
  std::string reason;
};

// [Common], then per item ReadParameters, ReadPinTable, ReadPinIn, ReadPinOut, ReadOutputs,
// ReadCaption (the first false ends the read), then ReadMemory, whose result is the result. A
// stream number of a pin at or above the number of output pins in the script (the board control
// numbers the streams the outputs make from 0) is refused before [Memory] is read. `warnings`,
// when given, gets what ReadParameters says.
ZENTROV_API bool ReadScript(std::vector<WorkItem>& work, CommonInfo& common, zkIniFile& ini,
                            Refusal* refusal = nullptr, std::vector<std::string>* warnings = nullptr);

// Protocol (default -1) and Workspacename (default "Project"); false when Protocol is -1.
ZENTROV_API bool ReadCommon(CommonInfo& common, zkIniFile& ini, Refusal* refusal = nullptr);
// [TParameter i] codes and [Parameter i] values; text values with a file prefix ("rfile://",
// "wfile://", "rpath://", "wpath://", any case: the one the value begins with, else the first
// found anywhere) followed by a single backslash get the working folder g_sDir put in front,
// behind the lower-case prefix. False when a code is
// no zkType code (0 to 5), an integer is not in the form the writers write it ("-" and digits),
// or a number is beyond its type. A single or double in another form than the writers write
// ("." or "," as the decimal separator, "e" or "E" for the exponent, "inf", "nan"; the digits
// before the separator may be missing) is read as its leading number, or as 0 when it starts
// with none, and `warnings`, when given, gets one text per such value naming section, key, value
// and the number read.
ZENTROV_API bool ReadParameters(std::vector<WorkItem>& work, zkIniFile& ini, int32_t i, Refusal* refusal = nullptr,
                                std::vector<std::string>* warnings = nullptr);
// PinIn k / TIn k pairs, then PinOut k / TOut k pairs, up to the first missing or empty stream
// key; false when no pin at all was found. Refused, so that no pin is dropped or fails only in the
// run: a stream key without its type key (the type key named as missing), a pin key numbered at
// or beyond the end of its side's pins (a type without its stream, a stream after a gap: the
// stream key at the end named as missing), a stream number below -1 (-1 is a pin without a
// stream) and a type outside the element types 0 to 5.
ZENTROV_API bool ReadPinTable(std::vector<WorkItem>& work, zkIniFile& ini, int32_t i, Refusal* refusal = nullptr);
ZENTROV_API bool ReadPinIn(std::vector<WorkItem>& work, zkIniFile& ini, int32_t i, Refusal* refusal = nullptr);
ZENTROV_API bool ReadPinOut(std::vector<WorkItem>& work, zkIniFile& ini, int32_t i, Refusal* refusal = nullptr);
// TextOut, GraficOut, NWatch, TxtOut, Chart (default -1). Always true.
ZENTROV_API bool ReadOutputs(std::vector<WorkItem>& work, zkIniFile& ini, int32_t i, Refusal* refusal = nullptr);
// Caption (default "-1"); false when the caption is "-1".
ZENTROV_API bool ReadCaption(std::vector<WorkItem>& work, zkIniFile& ini, int32_t i, Refusal* refusal = nullptr);
// Mem of every item anew; stream k is appended to the item that [Memory] key k names. A key of
// -1 names a stream that no work item reads (the board control writes the single line 0 = -1 for
// a board on which no box reads a stream): no item releases it, the run's end frees it. Any
// other value that is no work item refuses the script.
ZENTROV_API bool ReadMemory(std::vector<WorkItem>& work, zkIniFile& ini, Refusal* refusal = nullptr);

}  // namespace zentrov::knlScriptOld
