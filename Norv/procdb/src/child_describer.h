#pragma once
// Processor libraries are probed and described in child processes, not in the program's own: a
// library that crashes, ends its process, hangs or hands back what cannot be read ends only its
// child. The child runs the describer program (procdb/describer.h), which asks each library it
// is given and writes its answers to file descriptor 3, a pipe to this process, one frame per
// library (procdb/library_answers.h).
//
// A library that ended its child, did not answer within the time limit, or whose answers did not
// parse is named with what happened and passed over for this start: it answers as a library that
// does not load and has nothing to say why. The libraries after it are described in a new child.
// Nothing of it is kept: the next start asks it again.
#include <chrono>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "procdb/kernel_port.h"
#include "procdb/library_answers.h"

namespace procdb::detail {

class ChildDescriber final : public KernelPort {
 public:
  // `program` is the describer program; `limit` the time each library has for its answers.
  ChildDescriber(std::string program, std::chrono::milliseconds limit)
      : program_(std::move(program)), limit_(limit) {}

  // Describes, together and in this order, each of `libraryPaths` not described yet.
  void aboutToAsk(const std::vector<std::string>& libraryPaths) override;

  bool checkLibFn(const std::string& libraryPath, const std::string& exportName) override;
  std::optional<LibraryRecordHost> getInfosDll(const std::string& libraryPath) override;
  std::optional<std::vector<ProcessorRecordHost>> getInfosProcs(const std::string& libraryPath) override;
  std::string loadFailure(const std::string& libraryPath) override;

  // Whether the library at `path` was passed over.
  bool PassedOver(const std::string& path) const { return failed_.contains(path); }
  // What was passed over, in order: a text for each library with what happened to its child, and
  // one for a describer program that could not be started (its libraries then named nowhere
  // else).
  const std::vector<std::string>& Failures() const { return failures_; }

 private:
  // The answers for `path`, described now when not yet; null for a library passed over.
  const LibraryAnswers* answers(const std::string& path);
  // Runs one child over the paths [first, last) of `paths`; returns how many of them it answered.
  // When it ended before the last, `cause` says what the first unanswered one did; when no child
  // could be started, `cause` stays empty and `startFailure` says why.
  size_t runChild(const std::vector<std::string>& paths, size_t first, size_t last, std::string& cause,
                  std::string& startFailure);

  std::string program_;
  std::chrono::milliseconds limit_;
  std::map<std::string, LibraryAnswers> answered_;
  std::set<std::string> failed_;
  std::vector<std::string> failures_;
};

}  // namespace procdb::detail
