#pragma once
// Helpers shared by the basic library's tests of strings, arrays, matrices, checks and the ini
// reader.
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <utility>

#include "zkEx.h"

namespace grundel_testing {

// Runs f and returns the text of the zkEx* it throws (deleting it), or "<nothing thrown>".
template <class F>
std::string thrownText(F&& f) {
  try {
    std::forward<F>(f)();
  } catch (zkEx* e) {
    std::string text = e != nullptr ? e->GetInfoTxt() : "<null exception>";
    delete e;
    return text;
  }
  return "<nothing thrown>";
}

// A fresh folder below the temporary folder, removed with its content at the end.
class TempFolder {
 public:
  explicit TempFolder(const std::string& name)
      : path_(std::filesystem::temp_directory_path() / (name + "_" + std::to_string(::getpid()))) {
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Makes a folder the current one while it lives.
class CurrentFolder {
 public:
  explicit CurrentFolder(const std::filesystem::path& folder)
      : previous_(std::filesystem::current_path()) {
    std::filesystem::current_path(folder);
  }
  ~CurrentFolder() { std::filesystem::current_path(previous_); }
  CurrentFolder(const CurrentFolder&) = delete;
  CurrentFolder& operator=(const CurrentFolder&) = delete;

 private:
  std::filesystem::path previous_;
};

inline std::string knl(const std::string& text) { return "Prozessor-Fehler: " + text; }

}  // namespace grundel_testing
