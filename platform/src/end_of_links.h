#pragma once
// Where a write by name lands when the name is a symbolic link: the file replacement writes at
// the end of the chain, and the check whether a file may be written looks there too.
#include <string>

namespace plat::detail {

// The file a write to `path` reaches: the end of its chain of symbolic links, relative links
// taken from the folder of the link. A path that is no link (or cannot be looked at) is itself
// the end; the writer then meets whatever is wrong with it. 0, ELOOP for a chain that never
// ends, or the system's error number of a link that cannot be read.
int endOfLinks(std::string path, std::string& end);

}  // namespace plat::detail
