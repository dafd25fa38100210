// The replay program of a fuzz target: runs LLVMFuzzerTestOneInput once on every file found in
// the folders (and files) named on the command line, in name order, and reports how many ran.
//
//   fuzz_replay_<target> <corpus folder> <regressions folder> ...
//
// A missing folder counts as empty. A failing input ends the process the way the target fails
// (abort, a signal, a sanitizer report); the name of the input is printed first. Without the
// address sanitizer, an allocation beyond kAllocationLimit also fails: the inputs are small, and a
// reader that asks for that much on their word has believed a size the file cannot hold (the
// sanitizer build gets the same limit through its allocator options).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <new>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

std::vector<std::filesystem::path> inputsOf(const std::filesystem::path& where) {
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  if (std::filesystem::is_regular_file(where, ec)) return {where};
  if (!std::filesystem::is_directory(where, ec)) return files;
  for (const auto& e : std::filesystem::recursive_directory_iterator(where, ec))
    if (e.is_regular_file()) files.push_back(e.path());
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define FUZZ_REPLAY_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define FUZZ_REPLAY_ASAN 1
#endif

#if !defined(FUZZ_REPLAY_ASAN)
// The allocation limit of the plain build. Every form of operator new of the process (the
// libraries' included) comes here; the matching deletes stay the standard ones, which free
// what malloc gave.
namespace {
constexpr size_t kAllocationLimitMb = 512;
constexpr size_t kAllocationLimit = kAllocationLimitMb << 20;

void* limitedAllocation(size_t size) {
  if (size > kAllocationLimit) {
    std::fprintf(stderr, "fuzz finding: an allocation of %zu bytes (the limit is %zu MB)\n", size,
                 kAllocationLimitMb);
    std::abort();
  }
  return std::malloc(size == 0 ? 1 : size);
}
}  // namespace

void* operator new(size_t size) {
  if (void* p = limitedAllocation(size)) return p;
  throw std::bad_alloc();
}
void* operator new[](size_t size) { return operator new(size); }
void* operator new(size_t size, const std::nothrow_t&) noexcept { return limitedAllocation(size); }
void* operator new[](size_t size, const std::nothrow_t&) noexcept { return limitedAllocation(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
void operator delete[](void* p, size_t) noexcept { std::free(p); }
#else
// The same limit for the sanitizer build: an allocation beyond it is reported as an error.
extern "C" const char* __asan_default_options() {
  return "max_allocation_size_mb=512:allocator_may_return_null=0";
}
#endif

int main(int argc, char** argv) {
  size_t count = 0;
  for (int i = 1; i < argc; ++i) {
    for (const auto& file : inputsOf(argv[i])) {
      std::ifstream in(file, std::ios::binary);
      const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
      std::fprintf(stderr, "replay: %s (%zu bytes)\n", file.c_str(), bytes.size());
      std::fflush(stderr);
      LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
      ++count;
    }
  }
  std::printf("replayed %zu inputs\n", count);
  return count > 0 ? 0 : 1;
}
