#pragma once
// Processor libraries are probed and described in child processes, not in the program's own: a
// library that crashes, ends its process, hangs or hands back what cannot be read ends only its
// child. Each child runs the describer program (procdb/describer.h, detail::DescriberChild).
//
// The libraries asked together are shared out over several children at once, up to the cores (a
// child takes at most 64, so that its command line stays within the system's limit, and at least
// 16 where there are, since each child loads the libraries the processor libraries share once
// more). A child that has waited a quarter of the limit for one library hands the libraries after
// it to a new child, and no longer counts among those that run at once; so the limit a library
// has is paid once, not once for each library that fails. While children work, `waiting`
// is told at least every 100 ms which library is being waited for.
//
// Only the library that fails is named. A library that ended its child, closed its channel or
// handed back answers that do not read, while its child held libraries it had answered before,
// is described again alone in a new child, and named only when it fails there; one that passed
// the limit is always asked a second time alone, and named when it passes it again. (A library
// that keeps its child waiting a quarter of the limit is asked alone then already, beside it:
// whichever child answers first describes it.) The libraries after it go on in a new child. A
// library named answers as a library that does not load and has nothing to say why.
//
// The describer is checked before any library is blamed: a child that cannot be started, does
// not say who it is within the limit, says it is another program or version, or ends before it
// is asked, makes the describer one that failed. It is said once (DescriberFault), no child is
// started any more, and every library not described yet is passed over, none of them named.
#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "procdb/describe_failure.h"
#include "procdb/kernel_port.h"
#include "procdb/library_answers.h"

namespace procdb::detail {

class DescriberChild;

class ChildDescriber final : public KernelPort {
 public:
  // `program` is the describer program; `limit` the time each library has for its answers;
  // `children` how many run at once (0: one for each core); `waiting` is told, at least every
  // 100 ms while children work, the path of the library waited for longest.
  ChildDescriber(std::string program, std::chrono::milliseconds limit, int children = 0,
                 std::function<void(const std::string&)> waiting = {});
  ~ChildDescriber() override;

  // Describes, together, each of `libraryPaths` not described yet.
  void aboutToAsk(const std::vector<std::string>& libraryPaths) override;

  bool checkLibFn(const std::string& libraryPath, const std::string& exportName) override;
  std::optional<LibraryRecordHost> getInfosDll(const std::string& libraryPath) override;
  std::optional<std::vector<ProcessorRecordHost>> getInfosProcs(const std::string& libraryPath) override;
  std::string loadFailure(const std::string& libraryPath) override;

  // Whether the library at `path` was passed over (named, or not described for a describer that
  // failed).
  bool PassedOver(const std::string& path) const { return failed_.contains(path); }
  // Whether it was described, its answers taken.
  bool Described(const std::string& path) const { return answered_.contains(path); }
  // Each library named, with what it did, in the order seen.
  const std::vector<std::pair<std::string, DescribeFailure>>& LibraryFailures() const { return named_; }
  // The text that names the describer's fault, or empty while it works.
  const std::string& DescriberFault() const { return fault_; }
  const std::string& Program() const { return program_; }

 private:
  // Libraries to describe together in one child; `retry` for a library asked alone again, with
  // what it did the first time.
  struct Job {
    std::vector<std::string> paths;
    bool retry = false;
  };

  // The answers for `path`, described now when not yet; null for a library passed over.
  const LibraryAnswers* answers(const std::string& path);
  void run(std::deque<Job> jobs);
  // What a child that is done leaves: its answers, the library it failed on, what follows.
  void finish(DescriberChild& child, bool retry, std::deque<Job>& jobs);
  void describerFailed(const std::string& fault);
  bool resolved(const std::string& path) const { return answered_.contains(path) || failed_.contains(path); }

  std::string program_;
  std::chrono::milliseconds limit_;
  size_t children_;
  std::function<void(const std::string&)> waiting_;
  std::map<std::string, LibraryAnswers> answered_;
  std::set<std::string> failed_;
  std::set<std::string> askedAgain_;  // libraries asked again alone
  std::vector<std::pair<std::string, DescribeFailure>> named_;
  std::string fault_;
};

}  // namespace procdb::detail
