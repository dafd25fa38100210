#pragma once
// Whole-file reads and complete-or-nothing writes for the library's file formats.
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/replace_file.h"

namespace ostrakit {

// The content of an existing file (found without regard to case). A missing file raises error
// 53, an unreadable one error 75.
std::string readFile(std::string_view path);

// A file written through a temporary file in the target's folder and put in its place by
// commit() once it is complete and on the disk (plat::FileReplacement: through a symbolic link the
// file it names, keeping the replaced file's mode and owner), so a failed write leaves the old
// file as it was. Errors raise 75; an uncommitted file is removed when destroyed.
class AtomicFile {
 public:
  explicit AtomicFile(std::string_view target);
  ~AtomicFile();
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;

  void write(const void* data, size_t size);
  void write(std::string_view bytes) { write(bytes.data(), bytes.size()); }
  void commit();

 private:
  void flush();
  void fail();

  std::string target_;
  plat::FileReplacement file_;  // after target_, which it is made for
  std::string buffer_;
};

}  // namespace ostrakit
