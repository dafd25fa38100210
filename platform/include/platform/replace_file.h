#pragma once
// Files the user keeps (workspaces, sets, pictures, charts, texts) are not written in place: the
// new content goes to a temporary file beside the file it is meant for and takes that file's
// place in one rename once it is complete and on the disk. A write that fails, or a program that
// dies meanwhile, leaves the old file byte for byte. Only where the folder lets no file be put in
// the file's place is the file written in place (see FileReplacement).
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/api.h"

namespace plat {

// One replacement of a file, from the temporary file to the rename.
//
// The file replaced is the end of the path's chain of symbolic links (a relative link is taken
// from the folder it lies in), so a link stays a link and the file it names gets the new content;
// the temporary file lies in that file's folder. An existing file's replacement is what the file
// was: its owner, group, permission bits and extended attributes (its access list among them) go
// over to it. A new file gets the permissions of any file this process makes (0666 less the
// umask). Another user's file that this process may not write is refused (EACCES), also in a
// folder that takes new files from everyone; the process's own read-only file is replaced.
//
// Where the replacement could not be what the file was, the file is written in place and stays
// the same file: a file with several hard links (its other names see the new content), another
// user's file or one of another group that this process may write but not give away (anyone but
// the superuser), a file with an attribute this process may not read or not set (one that only
// the superuser sets). Where such a file may not be written, the save is refused (EACCES) and the
// file stays as it was. So do a folder that takes no new file from this process (no write
// permission) while the file itself may be written, and one whose flags let no name in it be
// replaced (immutable, append-only), as it worked before such a folder was met: the content is first written
// whole to a file in memory (temporaryPath() names it), so that it depends on no other folder,
// and only commit() writes it over the file, which keeps its inode, link, owner and mode. The
// room for the content is taken on the disk before its first byte goes over the file; where the
// file system takes no room ahead, the old bytes are kept in memory and put back when the write
// fails. So a failure, a full disk included, leaves the file as it was (only a disk that fails
// while it writes where the room was taken, or a file system that writes every change to new
// room and fills meanwhile, can leave it changed). A new file in an append-only
// folder, which could never be removed again, is made without a name in that folder and named by
// commit() once complete, so that a failed save leaves nothing; where the file system makes no
// file without a name it is made at commit().
//
// The file's inode flags that its owner may set (no dump, no access times, synchronous writes,
// ...: lsattr shows them) go over to the replacement as well; where the file system keeps none,
// there are none to take. A file whose flags this process cannot read (one it may write but not
// read), a flag it may not set (one that takes a privilege), or one the file system does not take
// on the new file, makes the save a write in place, which keeps them all. The flags that forbid a replacement (immutable, append-only) are not taken: such a
// file is refused, as before.
//
// Where the file system keeps no modes or owners (a FAT volume), the replacement has none to
// take over and the save goes on without them.
//
// The program's own files (Kind::OwnFile: the processor database and its library list, the cut's
// record of region files) are written only as regular files inside their folder: a symbolic link
// at the name is not followed (ELOOP), a folder (EISDIR) or any other kind of file (EINVAL: a
// pipe, a socket, a device) is refused, and whatever stands there is left as it is. A regular
// file with further names is replaced under this name alone, never written in place, so that no
// other name sees the program's content; where the folder lets nothing be replaced, such a file
// is refused (EMLINK).
//
// Failures are kept as the system's error number (errno) of the first failure, error(); once
// there is one, nothing more is written and commit() fails. The temporary file is removed unless
// commit() put it in place, also when the object goes without a commit.
class PLATFORM_API FileReplacement {
 public:
  // Whether commit() waits until the content and the rename are on the disk. A file the program
  // hands from one of its parts to another on every pass of a run (the picture output's picture)
  // is replaced whole all the same, but is not worth a wait for the disk each time.
  enum class Durability { OnDisk, Handover };
  // Whose file is written: one the user keeps or named (written through a link to its target),
  // or one the program keeps for itself (see above).
  enum class Kind { UsersFile, OwnFile };

  // Makes the empty temporary file for `path` (taken exactly, "/" separates).
  explicit FileReplacement(std::string_view path, Durability durability = Durability::OnDisk,
                           Kind kind = Kind::UsersFile);
  ~FileReplacement();
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;

  // The system's error number of the first failure; 0 while there is none.
  int error() const { return error_; }
  // The file that commit() replaces: the end of the link chain.
  const std::string& target() const { return target_; }
  // The temporary file, for writers that open a file by name (empty after a failure to make it):
  // beside the target, or a name under /proc/self/fd for content in memory or a file without a
  // name (opened again by that name, it is the same file). A writer that writes through its own
  // handle must have flushed it before commit().
  const std::string& temporaryPath() const { return temp_; }

  // Appends the bytes to the temporary file; false (and error() set) when they could not all be
  // written. A full disk gives ENOSPC, EDQUOT or EFBIG.
  bool write(const void* data, size_t size);
  bool write(std::string_view bytes) { return write(bytes.data(), bytes.size()); }
  // Records a failure that the caller's own writer met (its errno, or EIO where it knows none):
  // commit() then fails and the old file stays.
  void fail(int errorNumber);

  // Flushes the temporary file to the disk, renames it over the target and flushes the folder,
  // so that after a crash the folder holds the old or the new file, never a cut one (a Handover
  // file only renames). False when
  // anything failed; the old file then stays as it was and the temporary file is gone. (The one
  // failure past the rename, a folder the disk could not flush, leaves the new file in place.)
  bool commit();

 private:
  // Where the content goes until commit(): a temporary file beside the target that the rename
  // puts in its place, a file without a name in the target's folder that commit() names, or
  // memory that commit() writes over the target.
  enum class Way { Beside, Unnamed, InPlace };

  void startOwnFile(const std::string& path);
  void startInPlace(bool exists);
  void startUnnamed();
  bool commitInPlace();
  bool flushFolder();
  void discard();

  std::string target_;
  std::string temp_;
  Durability durability_;
  int fd_ = -1;        // the temporary file
  int targetFd_ = -1;  // the target, opened for a write in place
  Way way_ = Way::Beside;
  bool ownFile_ = false;
  int error_ = 0;
};

// A user's file that could not be written, for callers that carry the failure up to where it is
// said: the file meant and the system's error number of the failure (for zkFile::WriteFailure).
class PLATFORM_API FileWriteFailure : public std::runtime_error {
 public:
  FileWriteFailure(std::string path, int cause);
  const std::string& path() const { return path_; }
  int cause() const { return cause_; }

 private:
  std::string path_;
  int cause_;
};

// Replaces the file at `path` whole with `bytes`; 0, or the system's error number of the failure
// (the old file then stays as it was).
PLATFORM_API int replaceFile(std::string_view path, std::string_view bytes);
// The same for a file the program keeps for itself (FileReplacement::Kind::OwnFile).
PLATFORM_API int replaceOwnFile(std::string_view path, std::string_view bytes);

// What stands at the name of a file the program keeps for itself, for a writer that opens such a
// file itself (a log): 0 where nothing or a regular file of one name stands there; ELOOP for a
// symbolic link (dangling or not), EISDIR for a folder, EINVAL for a pipe, a socket or a device,
// EMLINK for a file with further names. Such a writer leaves the name alone unless it is 0.
PLATFORM_API int ownFileStanding(std::string_view path);
// Opens a file the program keeps for itself for writing, as a log does: made where nothing stands
// at the name, else only a regular file of one name at the name itself, never through a symbolic
// link and without waiting on a pipe; emptied unless `append`. The descriptor (close-on-exec) in
// `fd`, and 0; or what ownFileStanding gives, or the system's error number of the open, with `fd`
// -1. The kind is told of the file opened, so a link put at the name after a look is not followed.
PLATFORM_API int openOwnFile(std::string_view path, bool append, int& fd);

// Reads a file the program keeps for itself whole into `bytes`: only a regular file at the name
// itself, never through a symbolic link, and without waiting (a pipe at the name is not opened
// for a writer to come). 0; ENOENT where nothing stands at the name; ELOOP for a symbolic link
// (dangling or not), EISDIR for a folder, EINVAL for any other kind of file; EFBIG for a file
// larger than memory may hold; or the system's error number of the read. `bytes` is empty after
// a failure.
PLATFORM_API int readOwnFile(std::string_view path, std::string& bytes);

}  // namespace plat
