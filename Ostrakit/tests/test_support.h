#pragma once
// Fixtures shared by the library's tests: a temporary folder, file helpers and the language.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "Ostrakit/zkCommon.h"
#include "platform/automation_error.h"

namespace ostrakit::testing {

// A fresh folder under the system's temporary folder, removed with its content afterwards.
class TempDir {
 public:
  TempDir() {
    std::string templ = (std::filesystem::temp_directory_path() / "ostrakit-XXXXXX").string();
    path_ = ::mkdtemp(templ.data());
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ec);
    std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

inline void writeBytes(const std::string& path, const std::string& bytes) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

inline std::string readBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Switches the library's language for the scope of a test.
class LanguageScope {
 public:
  explicit LanguageScope(int language) { zkCommon().OstrakitInit("Language", language); }
  ~LanguageScope() { zkCommon().OstrakitInit("Language", 0); }
};

// The automation error a statement raises (fails the test when it raises none).
template <class F>
plat::AutomationError errorOf(F&& f) {
  try {
    f();
  } catch (const plat::AutomationError& e) {
    return e;
  }
  ADD_FAILURE() << "no automation error";
  return plat::AutomationError(0, "", "");
}

}  // namespace ostrakit::testing
