#pragma once
// A processor library loaded for the length of one entry point's work.
#include "platform/dynlib.h"

namespace korvund {

class LoadedLibrary {
 public:
  explicit LoadedLibrary(const char* path) : module_(plat::LoadLibrary(path != nullptr ? path : "")) {}
  LoadedLibrary(const LoadedLibrary&) = delete;
  LoadedLibrary& operator=(const LoadedLibrary&) = delete;
  ~LoadedLibrary() {
    if (module_ != nullptr) plat::FreeLibrary(module_);
  }
  explicit operator bool() const { return module_ != nullptr; }
  template <class Fn>
  Fn find(const char* name) const {
    return reinterpret_cast<Fn>(plat::GetProcAddress(module_, name));
  }

 private:
  plat::HMODULE module_;
};

}  // namespace korvund
