#pragma once
// Files of many sections for the benchmarks of the profile and ini readers, and the time of reading
// such a file's bytes once, which a reader's time is set beside.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "norvalis/bench/timing.h"

namespace norvalis::bench {

// A file of `sections` sections in the temporary folder, removed at the end of the benchmark:
// each section holds `keys` keys as a script of the kernel holds its processors' entries.
class SectionFile {
 public:
  SectionFile(int64_t sections, int keys) {
    path_ = (std::filesystem::temp_directory_path() / ("norvalis-bench-" + std::to_string(::getpid()) + "-" +
                                                       std::to_string(sections) + ".ini"))
                .string();
    std::string text;
    for (int64_t s = 1; s <= sections; ++s) {
      text += "[Proc" + std::to_string(s) + "]\r\n";
      for (int k = 1; k <= keys; ++k) text += "Param" + std::to_string(k) + "=" + std::to_string(s * k) + "\r\n";
      text += "\r\n";
    }
    std::ofstream(path_, std::ios::binary) << text;
    bytes_ = static_cast<int64_t>(text.size());
  }
  ~SectionFile() { std::remove(path_.c_str()); }
  SectionFile(const SectionFile&) = delete;
  SectionFile& operator=(const SectionFile&) = delete;

  const std::string& path() const { return path_; }
  int64_t bytes() const { return bytes_; }

  // The fastest of a few reads of the file's bytes, in seconds.
  double secondsToReadOnce() const {
    return secondsPerRun(
        [&] {
          std::ifstream in(path_, std::ios::binary);
          std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
          benchmark::DoNotOptimize(content.data());
        },
        5);
  }

 private:
  std::string path_;
  int64_t bytes_ = 0;
};

// Sets the counters shared by these benchmarks: the file's size and how many times longer the
// reader takes than reading the file's bytes once.
inline void setAgainstBytes(benchmark::State& state, const SectionFile& file, double readerSeconds) {
  state.counters["file_kB"] = static_cast<double>(file.bytes()) / 1024;
  state.counters["bytes_once_ms"] = file.secondsToReadOnce() * 1e3;
  state.counters["x_bytes_once"] = readerSeconds / file.secondsToReadOnce();
}

}  // namespace norvalis::bench
