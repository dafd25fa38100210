#pragma once
// Complete-or-nothing file writes for the programs' own file formats.
#include <string_view>

#include "Ostrakit/Ostrakit.h"

namespace ostrakit {

// Writes the bytes as the whole file: into a temporary file in the target's folder, which is
// renamed into place once it is on the disk, so a failed write leaves the old file as it was and
// a reader never sees half a file. An existing file (found without regard to letter case) is the
// one replaced, through a symbolic link the file it names, and keeps its permissions and owner.
// The folder must exist. Any failure raises error 75.
OSTRAKIT_API void writeFileAtomically(std::string_view path, std::string_view bytes);

}  // namespace ostrakit
