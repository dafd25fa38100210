#include "CProcLibApp.h"

#include <dlfcn.h>

#include <hwy/targets.h>

namespace {

// The vector library (Highway) measures its timer in a static initialiser of its own each time it
// is loaded, some milliseconds. The kernel loads a processor library for a description query, a
// dialog or a run and frees it afterwards, and with the last one the vector library went too, to
// be loaded and measured again by the next: several times per library when the program reads
// its catalogue, and at every run start. The first library loaded marks it resident for the rest
// of the process, so that it is loaded and measured once.
void keepVectorLibraryLoaded() {
  static const bool kept = [] {
    Dl_info info{};
    if (::dladdr(reinterpret_cast<void*>(&::hwy::GetChosenTarget), &info) == 0 || info.dli_fname == nullptr)
      return false;
    return ::dlopen(info.dli_fname, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE) != nullptr;
  }();
  (void)kept;
}

}  // namespace

CProcLibApp::CProcLibApp() { keepVectorLibraryLoaded(); }
CProcLibApp::~CProcLibApp() = default;
