#pragma once
// Permissions as an ordinary user meets them, for tests that run as the superuser too.
#include <gtest/gtest.h>
#include <sys/fsuid.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

namespace norvalis::testing {

// The user "nobody", whom the superuser's tests become.
inline constexpr uid_t kNobody = 65534;

// The answer of `f` as an ordinary user gives it. The superuser writes into read-only folders, so
// for it `f` runs in a child that has dropped to the user "nobody" (whose home folder, HOME aside,
// is that of the user data base); any other user runs `f` in this process. The child ends without
// running destructors: `f` reports through its answer only, never through test assertions.
inline std::string asUser(const std::function<std::string()>& f) {
  if (::geteuid() != 0) return f();
  int pipe[2];
  EXPECT_EQ(::pipe(pipe), 0);
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipe[0]);
    if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) ::_exit(2);
    const std::string answer = f();
    const bool written = ::write(pipe[1], answer.data(), answer.size()) == static_cast<ssize_t>(answer.size());
    ::_exit(written ? 0 : 3);
  }
  ::close(pipe[1]);
  std::string answer;
  char buffer[512];
  for (ssize_t n; (n = ::read(pipe[0], buffer, sizeof buffer)) > 0;) answer.append(buffer, static_cast<size_t>(n));
  ::close(pipe[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  return answer;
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
