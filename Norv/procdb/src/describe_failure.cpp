#include "procdb/describe_failure.h"

#include <sys/stat.h>

#include "describer_child.h"
#include "platform/paths.h"
#include "procdb/texts.h"

namespace procdb {

std::string FailureCause(const DescribeFailure& failure) {
  switch (failure.kind) {
    case DescribeFailure::Kind::Signal: return Text(kTxtEndedWithSignal, {std::to_string(failure.Value)});
    case DescribeFailure::Kind::Exit: return Text(kTxtEndedWithExit, {std::to_string(failure.Value)});
    case DescribeFailure::Kind::TimedOut:
      return Text(kTxtDidNotAnswer, {detail::SecondsText(std::chrono::milliseconds(failure.Value))});
    case DescribeFailure::Kind::Unreadable: return Text(kTxtAnswersUnreadable);
    case DescribeFailure::Kind::ClosedChannel: return Text(kTxtClosedChannel);
    case DescribeFailure::Kind::NameNotHeld: return {};
  }
  return {};
}

std::optional<FileIdentity> IdentityOf(const std::string& path) {
  struct stat st {};
  if (::stat(plat::nativePath(path).c_str(), &st) != 0) return std::nullopt;
  return FileIdentity{static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino), static_cast<int64_t>(st.st_size),
                      static_cast<int64_t>(st.st_mtim.tv_sec), static_cast<int64_t>(st.st_mtim.tv_nsec)};
}

}  // namespace procdb
