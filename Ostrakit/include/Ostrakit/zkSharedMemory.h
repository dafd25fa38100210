#pragma once
// zkSharedMemory: one text in a named block of shared memory, readable by every process that
// knows the name.
//
// Block layout (little-endian): Int32 count, then count Windows-1252 bytes of text, no
// terminator; the rest of the block is unused (zero in a new block). CreateForString makes a
// block of 2 * length + 4 bytes.
//
// The block is POSIX shared memory named "/" + the name with every "/" replaced by "_". It lives
// while a process holds it: the last object to let it go removes it. Opening a block that
// exists keeps its content; a block smaller than the size asked for is enlarged. Texts are
// checked against the block both ways: a text that does not fit is refused, and a count that
// does not fit the block reads as an error.
#include <cstdint>
#include <string>

#include "Ostrakit/Ostrakit.h"

enum EErrorSharedString : int32_t { eeBaseSharedString = 13200 };

class OSTRAKIT_API zkSharedMemory : public zkObject {
 public:
  zkSharedMemory() = default;
  ~zkSharedMemory() override;
  zkSharedMemory(const zkSharedMemory&) = delete;
  zkSharedMemory& operator=(const zkSharedMemory&) = delete;

  // The size asked for at the last Create; writing it changes nothing else.
  int32_t Size = 0;

  // Creates the block, or opens it when it exists. Errors raise vbObjectError + 29000 + the
  // system error code with source "Ostrakit.Windows": an empty name 160, a negative size or a new
  // block of size 0 87, others as the system reports them (5 access denied, 206 name too long).
  void Create(const std::string& sName, int32_t lSize);
  // Create with the size 2 * length (in bytes of the code page) + 4, then Str(sString).
  void CreateForString(const std::string& sName, const std::string& sString);
  // The stored text. Before Create error 13 with source "Ostrakit.Laufzeit"; a count outside
  // the block vbObjectError + 29013.
  std::string Str() const;
  // Stores the text; one with a character the code page lacks raises error 5 naming it, and the
  // block keeps what it held (CreateForString makes no block then). Before Create error 13 as
  // above; a text longer than the block minus 4 bytes vbObjectError + 29122.
  void Str(const std::string& text);

 private:
  void release();
  // Maps the whole block again when another process has enlarged it.
  void follow() const;

  std::string shmName_;
  int fd_ = -1;
  mutable unsigned char* view_ = nullptr;
  mutable size_t mapped_ = 0;
};
