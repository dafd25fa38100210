#pragma once
// Writing a file's new content over the file itself, for a folder that lets no file take its
// place. The room the content needs is reserved before the first byte is written, so that a full
// disk refuses the write while the file is as it was; where the file system reserves no room
// ahead, the old bytes are kept first and put back when the write fails (overwriting bytes the
// file holds needs no room it lacks); a file that may be written but not read keeps none, and is
// written once the disk's free room has been asked for.

namespace plat::detail {

// Writes all of `content` (a file read from its start) over `target` from its start and cuts
// `target` to that length; with `onDisk` it waits until the file is on the disk. 0, or the
// system's error number of the first failure: ENOSPC, EDQUOT or EFBIG for room that could not be
// had, the file then untouched (for a file that may not be read, as far as the disk could be
// asked ahead). `target` is opened for reading and writing where it may be read (the old bytes
// are read from it where the room cannot be reserved). A reservation refused part way leaves the
// disk's free room as it was.
int writeInPlace(int target, int content, bool onDisk);

}  // namespace plat::detail
