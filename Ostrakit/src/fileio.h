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

// Writes one setting of the program settings store (plat::SaveSetting). A text the store cannot
// hold (a line break, a NUL, no UTF-8) raises error 5 naming it; a store that cannot be written
// raises error 75 naming its file and the line where its bytes are not of the form its mark says,
// or else the settings folder.
void storeSetting(const std::string& app, const std::string& section, const std::string& key,
                  const std::string& value);

}  // namespace ostrakit
