#pragma once
// The extended attributes of a file (its access control list among them, as
// "system.posix_acl_access"), copied over to the file that is to take its place.

#include <string>

namespace plat::detail {

// Gives the file open as `to` every extended attribute of the file at `from`, values unchanged,
// and no other (one it took from its folder, a default access list, goes).
// 0, or the system's error number of the first attribute that could not be read or set (EPERM
// for one that only the superuser may set, EACCES for one that this process may not read);
// a file system that keeps no attributes on either side has none to copy.
int copyAttributes(const std::string& from, int to);

}  // namespace plat::detail
