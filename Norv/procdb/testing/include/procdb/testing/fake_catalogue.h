#pragma once
// A tiny catalogue for the tests of the board, the engine, the project tree and the database:
// four processors in the tool boxes "Test\Quellen", "Test\Filter" and "Test\Ausgabe", whose
// pins accept two element types, BYTE (code 0) and double (code 4):
//   kSourceId     "Bild lesen"   no input, one output; text parameter "Datei"; editor "rfile"
//   kThresholdId  "Schwelle"     one required input, one BYTE output; double parameter
//                                "Schwelle" 128 and short parameter "Modus" 1; dialog "DlgSchwelle"
//   kNegateId     "Negation"     one input, one output; no parameters, no dialog
//   kViewId       "Anzeige"      one required input, no output; picture output window (4)
// All four live in the library "TestProcs.so".
#include <memory>
#include <string>
#include <vector>

#include "Grundel.h"
#include "procdb/catalogue.h"
#include "procdb/kernel_port.h"

namespace procdb::testing {

inline constexpr const char* kSourceId = "11111111-0000-0000-0000-000000000001";
inline constexpr const char* kThresholdId = "11111111-0000-0000-0000-000000000002";
inline constexpr const char* kNegateId = "11111111-0000-0000-0000-000000000003";
inline constexpr const char* kViewId = "11111111-0000-0000-0000-000000000004";
inline constexpr const char* kTestLibrary = "TestProcs.so";
inline constexpr int32_t kByteOrDouble = (1 << zkBYTE) | (1 << zkDOUBLE);

// The records as the kernel library would hand them over.
std::vector<ProcessorRecordHost> smallTestingRecords();
// A catalogue built from those records, as the database builds one from a library.
std::shared_ptr<zkProcessors> smallTestingCatalogue();

}  // namespace procdb::testing
