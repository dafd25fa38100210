#pragma once
// Why the cut could not write a region file: asked of the system after the kernel's run failed,
// as the kernel says only that the file could not be made.
#include <cstdint>
#include <string>

// The size of a region's bitmap file of w x h pixels at the most: 24-bit colour, or 8-bit grey
// with its palette, rows padded to four bytes. 0 for a size that is none.
uint64_t RegionFileBytes(int64_t w, int64_t h);

// Why a file of `bytes` bytes cannot be written at `file` as the script's writer writes it (a new
// file beside it that replaces it; missing folders made), decided by trying: EISDIR when a folder
// stands at `file`, ENOTDIR when a file stands in the place of one of its folders, else why its
// folder, or the nearest folder that exists, takes no new file (plat::newFileRefusal) or has no
// room for one of that size (EACCES, EPERM, EROFS, ENOSPC, EDQUOT, EFBIG, ...); the room is taken
// in a file without a name, or, on a file system that makes none, compared with the free room it
// counts. 0 when it can.
// Nothing is left in the folder.
int RegionFileRefusal(const std::string& file, uint64_t bytes);
