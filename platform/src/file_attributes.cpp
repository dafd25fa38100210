#include "file_attributes.h"

#include <sys/xattr.h>

#include <algorithm>
#include <cerrno>
#include <vector>

namespace plat::detail {

namespace {

bool keepsNoAttributes(int errorNumber) { return errorNumber == ENOTSUP || errorNumber == ENOSYS; }

// The list of names, or the value of one: `ask` answers the size it needs for a null buffer, as
// listxattr and getxattr do; the buffer grows while the attribute grows between the two calls.
template <class Ask>
int readGrowing(std::string& into, Ask ask) {
  for (;;) {
    ssize_t n = ask(nullptr, 0);
    if (n < 0) return errno;
    into.resize(static_cast<size_t>(n));
    if (n == 0) return 0;
    n = ask(into.data(), into.size());
    if (n >= 0) {
      into.resize(static_cast<size_t>(n));
      return 0;
    }
    if (errno != ERANGE) return errno;
  }
}

// The names of a list as listxattr gives it: each ends with a null byte.
std::vector<std::string> namesIn(const std::string& list) {
  std::vector<std::string> names;
  for (size_t start = 0; start < list.size();) {
    size_t end = list.find('\0', start);
    if (end == std::string::npos) end = list.size();
    if (end > start) names.push_back(list.substr(start, end - start));
    start = end + 1;
  }
  return names;
}

}  // namespace

int copyAttributes(const std::string& from, int to) {
  std::string list;
  if (const int failed = readGrowing(list, [&](char* b, size_t s) { return ::listxattr(from.c_str(), b, s); }))
    return keepsNoAttributes(failed) ? 0 : failed;
  const std::vector<std::string> names = namesIn(list);
  // What the new file took from its folder (an inherited access list) and the old one lacks goes.
  if (const int failed = readGrowing(list, [&](char* b, size_t s) { return ::flistxattr(to, b, s); }))
    return keepsNoAttributes(failed) ? 0 : failed;
  for (const std::string& name : namesIn(list))
    if (std::find(names.begin(), names.end(), name) == names.end() && ::fremovexattr(to, name.c_str()) != 0 &&
        errno != ENODATA)
      return errno;
  for (const std::string& name : names) {
    std::string value;
    if (const int failed =
            readGrowing(value, [&](char* b, size_t s) { return ::getxattr(from.c_str(), name.c_str(), b, s); }))
      return failed;
    if (::fsetxattr(to, name.c_str(), value.data(), value.size(), 0) != 0) return errno;
  }
  return 0;
}

}  // namespace plat::detail
