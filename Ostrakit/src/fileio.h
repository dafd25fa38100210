#pragma once
// Whole-file reads and complete-or-nothing writes for the library's file formats.
#include <cstddef>
#include <string>
#include <string_view>

namespace ostrakit {

// The content of an existing file (found without regard to case). A missing file raises error
// 53, an unreadable one error 75.
std::string readFile(std::string_view path);

// A file written through a temporary file in the target's folder and renamed into place by
// commit(), so a failed write leaves the old file as it was. The target keeps the permissions
// of the file it replaces. Errors raise 75; an uncommitted file is removed when destroyed.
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
  std::string temp_;
  int fd_ = -1;
  std::string buffer_;
};

}  // namespace ostrakit
