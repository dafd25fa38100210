#pragma once
// The plug-in contract between a processor library and the kernel library, and the host copies
// the kernel makes of it for the programs.
//
// A processor library describes itself and its processors in static records and exports, with
// C linkage and exactly these names:
//
//   const LibraryRecord* zkGetInfos_Dll();     the library record, or null
//   const ProcessorList* zkGetInfos_Procs();   the processor list, or null (may be filled on
//                                              the first call)
//   int  <compute export>();                   one per processor, named in its record; non-zero
//                                              for success, failures thrown as zkEx pointers
//   int  <dialog export>();                    one per "L" dialog, named in its DialogRef
//   const char* zkGetString(UINT id);          optional: the library's numbered texts (UTF-8),
//                                              null for an unknown id
//
// Every record is a sequence of pointer-sized words in the order given; texts are NUL-terminated
// UTF-8; a list is a pointer to the first element of an array that ends with an element whose
// words are all zero. Only the kernel reads these records, and it copies every text before it
// unloads the library.
#include <cstdint>

#include "Korvund.h"
#include "platform/oleauto.h"

// Marks an export of a processor library.
#define ZK_PLUGIN_EXPORT extern "C" __attribute__((visibility("default")))

// Key and value of one library or processor property: "Version" ("2.0"), "Author", "Compiled".
struct InfoPair {
  const char* Key;
  const char* Value;
};

// The parameter dialog of a processor.
struct DialogRef {
  const char* DllType;   // "L" a dialog export of a processor library, "I" an editor of the
                         // main program, "" none
  const char* Library;   // "" or " ": the processor's own library
  const char* Function;  // the dialog export, or for "I" the editor's name ("Stichprobe",
                         // "TextOut", "Chart", "rfile", "wfile", "rpath", "wpath", "PostClass")
  const char* Caption;   // " " in the libraries
};

// One parameter; its position in the list is its index from 0.
struct ParamRecord {
  const char* Name;
  intptr_t Type;        // zkType: 1 short or flag, 2 long, 3 float, 4 double, 5 text (0 byte)
  const char* Default;  // the value as the parameter dialog shows it
};

// One pin; its position in the list is its pin number from 0.
struct PinRecord {
  const char* Name;      // shown as the pin's tip
  intptr_t Required;     // 1: must be connected; 0 optional
  intptr_t DataType;     // TypeMask: bit n set accepts element type n (0x1f: the numeric types)
  intptr_t DefaultType;  // zkType a new connection takes
  intptr_t Reserved;     // -1 in every library
};

// OutPutType: the view the run engine opens for a processor.
enum : intptr_t {
  zkOutNone = -1,
  zkOutConfusion = 1,
  zkOutPicture = 4,
  zkOutFeatureSpace = 7,
  zkOutText = 8,
  zkOutChart = 9,
};

struct ProcessorRecord {
  const char* Function;       // compute export, e.g. "_BinImage"
  const char* Caption;        // display name
  const char* FunctionId;     // 36-character GUID text identifying the processor
  const char* Path;           // tool-box levels separated and ended by a backslash
  intptr_t OutPutType;        // see the enum above
  const DialogRef* Dialog;    // null: no dialog
  const ParamRecord* Params;  // list or null
  const PinRecord* Inputs;    // list or null
  const PinRecord* Outputs;   // list or null
  const InfoPair* Infos;      // list or null
};

struct ProcessorList {
  const ProcessorRecord* const* Processors;  // ends with a null pointer
  intptr_t Reserved;                         // 0, not read
};

struct LibraryRecord {
  intptr_t Level;         // interface level, 4
  const char* FileName;   // may be empty, never null
  intptr_t Reserved;      // copied, not interpreted
  const InfoPair* Infos;  // list or null
};

using zkGetInfosDllFn = const LibraryRecord* (*)();
using zkGetInfosProcsFn = const ProcessorList* (*)();
using zkGetStringFn = const char* (*)(UINT id);
// A compute or dialog export.
using zkProcFn = int (*)();

// --- Host copies ------------------------------------------------------------------------
// What vbGetInfos_Dll and vbGetInfos_Procs write for the programs. Texts are BSTRs, lists are
// one-dimensional SAFEARRAYs of these records (element size = sizeof the record, no element
// type) with element 0 left empty and entry i at element i. The program owns them and gives
// them back with vbReleaseInfos_Dll and vbReleaseInfos_Procs.

struct InfoPairHost {
  BSTR Key;
  BSTR Value;
};

struct ParamRecordHost {
  BSTR Name;
  int32_t Type;
  BSTR Default;
};

struct PinRecordHost {
  BSTR Name;
  int32_t Required;  // -1 required, 0 otherwise
  int32_t DataType;
  int32_t DefaultType;
  int32_t Reserved;
};

struct ProcessorRecordHost {
  BSTR Function;
  BSTR Caption;
  BSTR FunctionId;
  BSTR Path;
  int32_t OutPutType;
  BSTR DllType;
  BSTR DlgLibrary;
  BSTR DlgFunction;
  BSTR DlgCaption;
  SAFEARRAY* Params;   // of ParamRecordHost
  SAFEARRAY* Inputs;   // of PinRecordHost
  SAFEARRAY* Outputs;  // of PinRecordHost
  SAFEARRAY* Infos;    // of InfoPairHost
};

struct LibraryRecordHost {
  int32_t Level;
  BSTR FileName;
  int32_t Reserved;
  SAFEARRAY* Infos;  // of InfoPairHost
};
