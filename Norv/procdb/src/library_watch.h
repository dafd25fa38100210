#pragma once
// Libraries are loaded into the program's own process to be probed and described, and one that
// crashes there ends the start. So the start writes down which library it is about to ask before
// it asks it, and the next start passes over every library written down that is still the same
// file (its size and modification time unchanged); a changed library is asked again.
//
// The record, ProcMain.npc beside the library list in use: one line per library,
//   <size>|<modification time in nanoseconds>|<path>
// the path as the file system gives it (its bytes kept, so that it names the file exactly). It
// holds the libraries that ended an earlier start, and while a library is asked, that one too;
// it is gone while it names none.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "procdb/kernel_port.h"

namespace procdb::detail {

class CrashRecord {
 public:
  // Reads the record at `file` (none is empty): every library named there that is unchanged
  // ended an earlier start.
  void Open(const std::string& file);
  // Whether the library at `path` ended an earlier start and has not changed since.
  bool Crashed(const std::string& path) const;
  // Before `path` is asked: the record names it besides the crashed libraries.
  void Asking(const std::string& path);
  // Once the library asked is done with: the record names the crashed libraries only.
  void Done();

 private:
  struct Entry {
    uint64_t size = 0;
    int64_t time = 0;
    std::string path;
    bool operator==(const Entry&) const = default;
  };
  static std::optional<Entry> entryOf(const std::string& path);
  void write() const;

  std::string file_;
  std::vector<Entry> crashed_;
  std::optional<Entry> asking_;
};

// A kernel port that asks the port it wraps only about libraries that did not end an earlier
// start, each call made while the record names its library. A crashed library loads as
// none: it has no exports and no records. Each crashed library that was asked for is kept in
// PassedOver once, in order.
class WatchedPort final : public KernelPort {
 public:
  WatchedPort(KernelPort& port, CrashRecord& record) : port_(port), record_(record) {}

  bool checkLibFn(const std::string& libraryPath, const std::string& exportName) override;
  std::optional<LibraryRecordHost> getInfosDll(const std::string& libraryPath) override;
  std::optional<std::vector<ProcessorRecordHost>> getInfosProcs(const std::string& libraryPath) override;
  std::string loadFailure(const std::string& libraryPath) override;
  void keepLoaded(bool on) override { port_.keepLoaded(on); }

  const std::vector<std::string>& PassedOver() const { return passedOver_; }

 private:
  // True (and the library kept as passed over) for a crashed library.
  bool passesOver(const std::string& libraryPath);
  // `none` for a crashed library; else the answer of `ask`, asked while the record names the
  // library.
  template <class Answer, class Ask>
  Answer asked(const std::string& libraryPath, Answer none, Ask ask);

  KernelPort& port_;
  CrashRecord& record_;
  std::vector<std::string> passedOver_;
};

}  // namespace procdb::detail
