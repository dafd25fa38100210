#pragma once
// What made a library fail while it was described in a child process, as the parent saw it, and
// the file it was seen on: kept in the program's own record of failing libraries
// (procdb/failure_record.h) and said in the start-up box.
#include <cstdint>
#include <optional>
#include <string>

namespace procdb {

struct DescribeFailure {
  enum class Kind {
    Signal,         // the describer ended with the signal `Value`
    Exit,           // the describer ended with the exit status `Value`
    TimedOut,       // no answer within `Value` milliseconds, twice
    Unreadable,     // the answers do not read
    ClosedChannel,  // the answers' channel closed while the describer ran on, until the limit
    NameNotHeld,    // the file's name cannot be kept in the library list: never described
  };
  Kind kind = Kind::Unreadable;
  int64_t Value = 0;
  bool operator==(const DescribeFailure&) const = default;
};

// What the library did, as the start-up box says it after the library's name ("beendete den
// Vorgang mit Signal 11"); empty for NameNotHeld, which is said of the name, not the library.
std::string FailureCause(const DescribeFailure& failure);

// Which file a failure was seen on: a file replaced (another inode), written (another size or
// time) or touched (another time) is another file, which is described again.
struct FileIdentity {
  uint64_t Device = 0;
  uint64_t Inode = 0;
  int64_t Size = 0;
  int64_t ModifiedSeconds = 0;
  int64_t ModifiedNanoseconds = 0;
  bool operator==(const FileIdentity&) const = default;
};

// The identity of the file at `path` (links followed, as a library is loaded), or none when
// nothing can be looked at there.
std::optional<FileIdentity> IdentityOf(const std::string& path);

}  // namespace procdb
