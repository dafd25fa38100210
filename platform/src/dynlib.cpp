#include "platform/dynlib.h"

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <mutex>
#include <vector>

#include "elf_image.h"
#include "platform/paths.h"

namespace plat {
namespace {

thread_local std::string lastError;

std::mutex& folderMutex() {
  static std::mutex m;
  return m;
}

std::string& processorFolderSetting() {
  static std::string folder;
  return folder;
}

bool isLoadableFile(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

// The names to try for `name`: the ".so" stem first for a ".dll" name, then the name itself.
std::vector<std::string> candidateNames(const std::string& name) {
  constexpr std::string_view dll = ".dll";
  std::vector<std::string> names;
  std::string_view n = name;
  if (n.size() > dll.size() && iequals(n.substr(n.size() - dll.size()), dll))
    names.push_back(name.substr(0, name.size() - dll.size()) + ".so");
  names.push_back(name);
  return names;
}

std::string findInFolderOrPath(const std::string& path) {
  for (const std::string& candidate : candidateNames(path)) {
    if (isLoadableFile(candidate)) return candidate;
    std::string match = findPathNoCase(candidate);
    if (!match.empty() && isLoadableFile(match)) return match;
  }
  return {};
}

}  // namespace

std::string resolveLibraryPath(const std::string& path) {
  std::string p = nativePath(path);
  if (p.empty()) return {};
  if (p.find('/') != std::string::npos) return findInFolderOrPath(p);
  for (const std::string& folder : {processorFolder(), programFolder()}) {
    if (folder.empty()) continue;
    std::string found = findInFolderOrPath(folder + "/" + p);
    if (!found.empty()) return found;
  }
  return {};
}

HMODULE LoadLibrary(const std::string& path) {
  std::string file = resolveLibraryPath(path);
  if (file.empty()) {
    lastError = "file not found";
    return nullptr;
  }
  // A file the loader would map past its end, or that is no library of this process's kind,
  // is refused before the loader touches it.
  if (const std::string fault = detail::elfImageFault(file); !fault.empty()) {
    lastError = file + ": " + fault;
    return nullptr;
  }
  void* module = ::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (module == nullptr) {
    const char* why = ::dlerror();
    lastError = why != nullptr ? why : "cannot load " + file;
    return nullptr;
  }
  lastError.clear();
  return module;
}

void* GetProcAddress(HMODULE module, const char* name) {
  if (module == nullptr || name == nullptr) return nullptr;
  return ::dlsym(module, name);
}

bool FreeLibrary(HMODULE module) { return module != nullptr && ::dlclose(module) == 0; }

std::string lastLoadError() { return lastError; }

std::string programFolder() {
  static const std::string folder = [] {
    std::string exe(4096, '\0');
    ssize_t n = ::readlink("/proc/self/exe", exe.data(), exe.size());
    if (n <= 0) return std::string(".");
    exe.resize(static_cast<size_t>(n));
    size_t slash = exe.rfind('/');
    return slash == 0 ? std::string("/") : exe.substr(0, slash);
  }();
  return folder;
}

std::string processorFolder() {
  std::lock_guard<std::mutex> lock(folderMutex());
  const std::string& folder = processorFolderSetting();
  return folder.empty() ? programFolder() : folder;
}

void setProcessorFolder(const std::string& folder) {
  std::string f = nativePath(folder);
  while (f.size() > 1 && f.back() == '/') f.pop_back();
  std::lock_guard<std::mutex> lock(folderMutex());
  processorFolderSetting() = std::move(f);
}

}  // namespace plat
