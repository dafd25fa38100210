#pragma once
// What the fuzz targets share. A target defines
//
//   extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
//
// which hands the bytes to one reader the way a user's file reaches it (mostly as a file on disk,
// since the readers take paths), accepts every refusal the reader documents and turns anything
// else into a finding: a crash, a sanitizer report, an exception the reader does not promise, or
// a broken promise about what a failed read leaves behind. The same source builds as a libFuzzer
// program and as a replay program (replay_main.cpp) that runs committed inputs as a test.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace fuzz {

// Writes the input as the file `name` (its extension tells the reader the kind) into a folder of
// this process's own, which goes when the process ends, and returns the file's path. Each call
// replaces the previous file of that name.
std::string writeInput(const uint8_t* data, size_t size, std::string_view name);
// The folder writeInput uses, for targets that write files of their own.
const std::string& scratchFolder();

// Message boxes that library code raises on a failure are answered with their default button
// and shown nowhere (the fuzzer runs millions of failing reads). Called by every target on its
// first input; more calls do nothing.
void silenceMessageBoxes();

// Ends the process with a finding: the text on standard error, then abort(), which both the
// fuzzer and the replay program report as a failure of this input.
[[noreturn]] void finding(std::string_view what);

}  // namespace fuzz
