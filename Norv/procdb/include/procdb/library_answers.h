#pragma once
// What a processor library answers the database when it is probed and described, as one value
// that a describer process hands back through a pipe.
//
// A describer program asks each library (AskLibrary) and writes its answers as one frame
// (FrameAnswers): the payload's length in decimal digits, a line feed, then the payload. The
// payload is a sequence of fields, each a number "<decimal>;" or a text "<byte length>:<bytes>",
// in the order of the struct below, a list as its count followed by its elements. The reader
// (ParseAnswers) takes exactly that and nothing else: a field of the wrong kind, a count or a
// length beyond what follows, a number out of range, or bytes left over make the payload one
// that does not parse.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "procdb/kernel_port.h"

namespace procdb {

struct LibraryAnswers {
  std::string Path;                 // the library asked, by its full path
  bool IsProcessorLibrary = false;  // it loads and exports zkGetInfos_Dll
  std::string LoadFailure;          // why it does not load as a library at all; empty when it loads
  std::optional<LibraryRecordHost> Library;                       // its library record
  std::optional<std::vector<ProcessorRecordHost>> Processors;     // its processor records
  // Each compute export named by a processor record (trimmed of blanks), with whether the
  // library exports it.
  std::vector<std::pair<std::string, bool>> Exports;
  bool operator==(const LibraryAnswers&) const = default;
};

// Asks the library at `path` through `port` what the database asks while it scans and rebuilds:
// whether it is a processor library (else why it does not load), its library record, its
// processor records and each compute export they name.
LibraryAnswers AskLibrary(KernelPort& port, const std::string& path);

// The frame of `answers`: "<payload length>\n<payload>".
std::string FrameAnswers(const LibraryAnswers& answers);

// The answers held by `payload` (a frame's payload without its length line), or none when it
// does not parse whole.
std::optional<LibraryAnswers> ParseAnswers(std::string_view payload);

// The largest payload a frame may announce; a larger one does not parse (the records of a
// library run to a few kilobytes).
inline constexpr uint64_t kLargestAnswers = uint64_t{64} << 20;

// Takes the first whole frame off the front of `bytes` (what a describer wrote so far) and leaves
// its payload in `payload`: Frame; Incomplete while its length line or its payload is still cut
// short; Unreadable for bytes that begin no frame (a length line that is no decimal number, one
// longer than any number, a length beyond kLargestAnswers).
enum class FrameTake { Frame, Incomplete, Unreadable };
FrameTake TakeFrame(std::string& bytes, std::string& payload);

// The first frame a describer writes, before any library's: who it is, so that its parent never
// takes another program's words, or those of a describer of another version, for answers.
struct DescriberHello {
  std::string Program;
  int32_t Version = 0;
  bool operator==(const DescriberHello&) const = default;
};
std::string FrameHello(const DescriberHello& hello);
// The hello held by a frame's payload, or none when it does not parse whole.
std::optional<DescriberHello> ParseHello(std::string_view payload);

}  // namespace procdb
