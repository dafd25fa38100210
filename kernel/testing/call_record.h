#pragma once
// With NORVALIS_RECORD_CALLS naming a folder, every call the harness makes is appended to the
// file <folder>/<process id>.calls, one line per call, so that the fuzz target of the processor
// exports can be seeded with the parameter sets and streams the tests use. A line holds, as
// space-separated words (numbers in the C form, shortest round trip):
//
//   <library file name> <export> <returned>
//   <parameter count> { <type> <value> }          (a text parameter: type 5 and "-")
//   <input pin count> { <type> <connected> <matrix count> { <x> <y> <planes> <values> } }
//   <output pin count> { <type> <connected> }
//
// Streams are clipped to their first kRecordMatrices matrices, and each matrix to its first
// kRecordSide columns and rows and kRecordPlanes planes: seeds are meant to be small.
#include <string>
#include <vector>

#include "zkTestHarness.h"

namespace korvund::testing {

inline constexpr int32_t kRecordMatrices = 16;
inline constexpr int32_t kRecordSide = 32;
inline constexpr int32_t kRecordPlanes = 4;

void recordCall(const std::string& libraryPath, const std::string& exportName,
                const std::vector<InputPin>& inputs, const std::vector<OutputPin>& outputs,
                const std::vector<Param>& params, int32_t returned);

}  // namespace korvund::testing
