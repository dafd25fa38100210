#pragma once
// Paths of the Windows system on Linux: "\" and "/" both separate on read; names compare without
// regard to case where the system did; folder listings come sorted without regard to case.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/api.h"

namespace plat {

// File attribute masks of the listings.
enum : uint32_t {
  FILE_ATTRIBUTE_READONLY = 0x01,
  FILE_ATTRIBUTE_HIDDEN = 0x02,
  FILE_ATTRIBUTE_SYSTEM = 0x04,
  FILE_ATTRIBUTE_DIRECTORY = 0x10,
  FILE_ATTRIBUTE_ARCHIVE = 0x20,
  FILE_ATTRIBUTE_NORMAL = 0x80,
};

// Backslashes become slashes.
PLATFORM_API std::string nativePath(std::string_view path);
// Compares two UTF-8 texts without regard to letter case, over all of Unicode (simple case
// folding: "Über" equals "über", "ΣΟΦΙΑ" equals "σοφια"). icompare orders by the folded code
// points; bytes that are not UTF-8 compare as themselves.
PLATFORM_API bool iequals(std::string_view a, std::string_view b);
PLATFORM_API int icompare(std::string_view a, std::string_view b);
// The order of names shown to people: letters with marks sort beside their base letters ("Äpfel"
// beside "Apfel", before "Birne"; "ß" as "ss"), without regard to case; texts equal so far
// order by icompare, then by their bytes. Negative, 0 or positive like icompare.
PLATFORM_API int collate(std::string_view a, std::string_view b);
// The existing path that matches `path` exactly or, element by element, without regard to case;
// the empty text when there is none. Of several names that match an element, the first in byte
// order is taken. Relative paths stay relative.
PLATFORM_API std::string findPathNoCase(std::string_view path);

struct DirEntry {
  std::string name;      // file name without folder
  uint32_t attributes;   // FILE_ATTRIBUTE_* (hidden = dot-file, read-only = owner's write bit off)
  uint64_t size;
};
// The entries of a folder ("." and ".." left out), sorted without regard to case (names equal
// but for case in byte order), attributes as GetFileAttributes, size 0 for all but files.
// Empty when the folder cannot be read.
PLATFORM_API std::vector<DirEntry> listFolder(const std::string& folder);
// Attributes of a path, or UINT32_MAX (INVALID_FILE_ATTRIBUTES) when it does not exist. The path
// is taken exactly (letter case counts); symbolic links are followed. Directories carry
// FILE_ATTRIBUTE_DIRECTORY, regular files FILE_ATTRIBUTE_ARCHIVE; read-only means the owner's
// write bit is off; anything without another attribute is FILE_ATTRIBUTE_NORMAL.
PLATFORM_API uint32_t GetFileAttributes(const std::string& path);
constexpr uint32_t INVALID_FILE_ATTRIBUTES = 0xffffffffu;

// Whether this process can make a new file in `folder` (taken exactly; "" is the current folder):
// a probe file is made there and removed at once. Decided by trying, not from permission bits, so
// that the answer also holds for the superuser, read-only file systems and access lists. An
// immutable folder is refused without a try, and an append-only one, whose probe could not be
// removed again, is answered from its permissions and mount: nothing is left behind.
PLATFORM_API bool canWriteFolder(const std::string& folder);
// The user's runtime folder ($XDG_RUNTIME_DIR) when it is set, absolute and takes a new file of
// this process; else empty. After su or sudo it can still name another user's folder.
PLATFORM_API std::string writableRuntimeFolder();
// Why this process cannot make a new file in `folder`, tried as canWriteFolder does: the system's
// error number of the try (EACCES, EROFS, ENOENT, ENOTDIR, ...), 0 when it can.
PLATFORM_API int newFileRefusal(const std::string& folder);
// Whether this process can write a file at `path` (taken exactly): an existing file when it opens
// for writing (its content and times stay as they were), a missing one when its folder takes a
// new file (canWriteFolder); for a symbolic link that points at no file, the folder at the end of
// its chain, where a write through it makes the file. False for a folder, for a path whose folder does not exist, and for
// the empty path.
PLATFORM_API bool canWriteFile(const std::string& path);
// Why this process cannot write a file at `path`, tried as canWriteFile does: the system's error
// number of the try (EACCES, EPERM, EROFS, ENOENT for a folder that is not there, EISDIR for a
// folder, ...), 0 when it can.
PLATFORM_API int fileWriteRefusal(const std::string& path);
// Why a write of the file at `path` failed with the system's error number `errorNumber`, as the
// user is to be told: a folder on the way to the file (through its chain of links) that is not
// there (ENOENT, ENOTDIR), or a name on that way that stands but is no folder; the folder at the
// end of the chain that takes no new file (EACCES, EPERM, EROFS), or the file there that this
// process may not write where its folder takes new files; no room (ENOSPC, EDQUOT); a file larger
// than the system lets it grow (EFBIG); a symbolic link at the name of a file the program keeps
// for itself (ELOOP), a folder at the name (EISDIR), or a pipe, socket or device there (EINVAL);
// any other cause.
struct WriteCause {
  enum Kind { FolderGone, NotAFolder, FolderNotWritable, FileNotWritable, NoRoom, TooLarge, Link, Folder, NotAFile, Other } kind;
  // The folder gone, the name that is no folder, or the folder that takes no new file at the end
  // of a chain of links; empty: the folder of `path` itself.
  std::string place;
};
PLATFORM_API WriteCause writeCause(const std::string& path, int errorNumber);
// Whether a file at `path` can be removed and made anew, as the writers that replace a file do:
// its folder takes new files and an existing file opens for writing.
PLATFORM_API bool canReplaceFile(const std::string& path);

}  // namespace plat
