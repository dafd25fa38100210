#pragma once
// Permissions as an ordinary user meets them, for tests that run as the superuser too.
#include <gtest/gtest.h>
#include <sys/fsuid.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "norvalis/testing/child.h"

namespace norvalis::testing {

// The user "nobody", whom the superuser's tests become.
inline constexpr uid_t kNobody = 65534;

// The answer of `f` as an ordinary user gives it. The superuser writes into read-only folders, so
// for it `f` runs in a child that has dropped to the user "nobody" (whose home folder, HOME aside,
// is that of the user data base); any other user runs `f` in this process. The child ends without
// running destructors: `f` reports through its answer only, never through test assertions.
inline std::string asUser(const std::function<std::string()>& f) {
  if (::geteuid() != 0) return f();
  const ChildEnd end = inChild(f, [] { return ::setgid(kNobody) == 0 && ::setuid(kNobody) == 0; });
  EXPECT_TRUE(end.exited && end.code == 0) << (end.exited ? "exit status " : "signal ") << end.code;
  return end.answer;
}

// While it lives, the calling thread opens files as the user "nobody" would: for the superuser it
// takes nobody's file-system user and group, for this thread alone, and gives them back at its
// end; any other user meets the permissions as they are. For tests that open files through a
// window, which cannot go along into asUser's child.
class FilesAsNobody {
 public:
  FilesAsNobody() : superuser_(::geteuid() == 0) {
    if (!superuser_) return;
    ::setfsgid(kNobody);
    ::setfsuid(kNobody);
  }
  ~FilesAsNobody() {
    if (!superuser_) return;
    ::setfsuid(0);
    ::setfsgid(0);
  }
  FilesAsNobody(const FilesAsNobody&) = delete;
  FilesAsNobody& operator=(const FilesAsNobody&) = delete;

 private:
  bool superuser_;
};

}  // namespace norvalis::testing
