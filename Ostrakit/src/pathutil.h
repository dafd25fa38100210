#pragma once
// Path texts and folder listings shared by the file helpers.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/paths.h"

namespace ostrakit::paths {

inline bool isSep(char c) { return c == '/' || c == '\\'; }
// Length of the root at the start of a path: "//server/share/" (either separator), "X:/" or
// "X:", "/"; 0 for a relative path.
size_t rootLength(std::string_view p);
// Position after the last separator (the start of the file name).
size_t nameStart(std::string_view p);
// The path with "." and ".." elements resolved and "/" as the separator; ".." above the root is
// dropped, at the start of a relative path kept. A final separator stays.
std::string canonicalize(std::string_view p);
// `more` when it is absolute, else base joined with more; both made canonical.
std::string combine(std::string_view base, std::string_view more);
// The path with a final "/" (unless it ends with a separator already or is empty).
std::string withSep(std::string_view p);

// Wildcard match without regard to case: "*" any run, "?" one character; "*.*" matches every
// name and a pattern ending in ".*" also matches the name without an extension.
bool wildcardMatch(std::string_view name, std::string_view pattern);
// True when an entry with these attributes is listed under the mask (see zkFile.h).
bool listedUnder(uint32_t attributes, uint32_t mask);
// The entries of an existing folder that match the pattern under the mask, sorted.
std::vector<plat::DirEntry> listMatches(const std::string& folder, std::string_view pattern,
                                        uint32_t mask);
// The path on disk of the first entry matching the path's last element (a name or a pattern)
// under the mask; empty when there is none.
std::string dirFirst(std::string_view path, uint32_t mask);

}  // namespace ostrakit::paths
