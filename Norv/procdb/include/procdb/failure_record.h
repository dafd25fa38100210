#pragma once
// The program's own record of the libraries that failed while they were described, kept beside
// the library list (ProcMain.npf in the folder of ProcMain.npd), so that a later start passes such
// a library over at once, naming it, without a child for it, until its file changes.
//
// Each entry is the library's path (compared byte for byte), the identity its file had when it
// failed (procdb/describe_failure.h) and what it did. A start takes an entry only while the file
// at its path still has that identity; a file replaced, written or touched is described again.
//
// Form: the line "Norvalis failing libraries 1", then one line per entry, fields separated by a
// tab: what it did ("signal", "exit", "timeout", "unreadable", "channel" or "name") and its value,
// the device, inode, size, seconds and nanoseconds of the modification time, and the path with
// "\" "\t" "\r" "\n" written as "\\" "\t" "\r" "\n". The record is only ever replaced whole,
// through the program's own-file replacement, and only while the start holds a lock (flock) on
// its folder, read again under that lock: two starts at once each keep what the other recorded.
// A record that does not read is said (`damage`) and read as empty; the next write replaces it.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "procdb/describe_failure.h"

namespace procdb {

inline constexpr const char* kFailureRecordName = "ProcMain.npf";

class FailureRecord {
 public:
  struct Entry {
    std::string Path;
    FileIdentity Identity;
    DescribeFailure Failure;
    bool operator==(const Entry&) const = default;
  };

  FailureRecord() = default;
  // The record in `folder`; none there reads as empty. `damage` is left empty, or says what does
  // not read (a record is then taken as empty).
  static FailureRecord Read(const std::string& folder, std::string& damage);

  // The failure recorded for the file at `path`, when the file there still has the identity it
  // had then.
  std::optional<DescribeFailure> Remembered(const std::string& path) const;
  const std::vector<Entry>& Entries() const { return entries_; }

  // Under the folder's lock: reads the record again, keeps each entry whose file still has its
  // identity and that `stillFailing` keeps (a library described cleanly now is not), adds or
  // replaces the entries `seen`, and writes the record when it changed. 0, or the system's error
  // number of the failure to write it (the old record then stays as it was).
  static int Update(const std::string& folder, const std::vector<Entry>& seen,
                    const std::function<bool(const std::string& path)>& stillFailing);

  // The record's text and its reading, exposed for its tests.
  static std::string Text(const std::vector<Entry>& entries);
  static std::optional<std::vector<Entry>> Parse(const std::string& bytes, std::string& damage);

 private:
  std::vector<Entry> entries_;
};

}  // namespace procdb
