// One key read and one key written in a profile file of 100 MB of "k=v" lines, in Windows-1252 and
// in UTF-16: the time, and the memory the step takes at most against the file's size. Each step
// runs in a child process of its own, which measures its peak resident memory (getrusage's maxrss)
// less what was resident when it started, so that the figure is the step's alone and not the
// benchmark process's peak so far.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/profile.h"

namespace {

constexpr int64_t kFileBytes = 100 << 20;

// A profile file of one section of "k<number>=v" lines, in Windows-1252 or, as an editor saves
// "Unicode", in UTF-16 after its mark; written in pieces so that the benchmark process never holds
// it; removed at the end.
class KeyFile {
 public:
  explicit KeyFile(bool utf16) {
    path_ = (std::filesystem::temp_directory_path() /
             ("norvalis-bench-keys-" + std::to_string(::getpid()) + (utf16 ? "-utf16" : "") + ".ini"))
                .string();
    std::ofstream out(path_, std::ios::binary);
    std::string piece = "[S]\r\n";
    bytes_ = 0;
    const auto put = [&] {
      std::string form;
      for (char c : piece) form += utf16 ? std::string{c, '\0'} : std::string(1, c);
      out << form;
      bytes_ += static_cast<int64_t>(form.size());
      piece.clear();
    };
    if (utf16) {
      out << "\xFF\xFE";
      bytes_ += 2;
    }
    const int64_t width = utf16 ? 2 : 1;
    for (int64_t n = 10'000'000; bytes_ + width * static_cast<int64_t>(piece.size()) < kFileBytes; ++n) {
      lastKey_ = "k" + std::to_string(n);
      piece += lastKey_ + "=v\r\n";
      if (piece.size() >= (1 << 20)) put();
    }
    put();
  }
  ~KeyFile() { std::remove(path_.c_str()); }
  KeyFile(const KeyFile&) = delete;
  KeyFile& operator=(const KeyFile&) = delete;

  const std::string& path() const { return path_; }
  const std::string& lastKey() const { return lastKey_; }
  int64_t bytes() const { return bytes_; }

 private:
  std::string path_;
  std::string lastKey_;
  int64_t bytes_ = 0;
};

// The file of the benchmark's form: argument 0 Windows-1252, 1 UTF-16.
const KeyFile& keyFile(const benchmark::State& state) {
  static const KeyFile cp1252(false);
  static const KeyFile utf16(true);
  return state.range(0) == 1 ? utf16 : cp1252;
}

// What a step measured in its child: seconds, kB resident at the start and at the peak, and
// whether it gave what it should.
struct Measured {
  double seconds = 0;
  long startKb = 0;
  long peakKb = 0;
  bool ok = false;
};

long maxRssKb() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

template <typename Step>
Measured inChild(Step step, int round) {
  int fds[2];
  if (::pipe(fds) != 0) return {};
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(fds[0]);
    Measured m;
    m.startKb = maxRssKb();
    const auto start = std::chrono::steady_clock::now();
    m.ok = step(round);
    m.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    m.peakKb = maxRssKb();
    const ssize_t written = ::write(fds[1], &m, sizeof m);
    ::_exit(written == static_cast<ssize_t>(sizeof m) ? 0 : 1);
  }
  ::close(fds[1]);
  Measured m;
  if (pid < 0 || ::read(fds[0], &m, sizeof m) != static_cast<ssize_t>(sizeof m)) m.ok = false;
  ::close(fds[0]);
  if (pid > 0) ::waitpid(pid, nullptr, 0);
  return m;
}

void report(benchmark::State& state, const Measured& worst) {
  const double fileMb = static_cast<double>(keyFile(state).bytes()) / (1 << 20);
  const double takenMb = static_cast<double>(worst.peakKb - worst.startKb) / 1024;
  state.counters["file_MB"] = fileMb;
  state.counters["peak_MB"] = takenMb;
  state.counters["peak_per_file"] = takenMb / fileMb;
}

template <typename Step>
void measure(benchmark::State& state, Step step) {
  Measured worst;
  int round = 0;
  for (auto _ : state) {
    const Measured m = inChild(step, round++);
    if (!m.ok) {
      state.SkipWithError("the step did not give what it should");
      return;
    }
    state.SetIterationTime(m.seconds);
    if (m.peakKb - m.startKb > worst.peakKb - worst.startKb) worst = m;
  }
  report(state, worst);
}

void ReadOneKey(benchmark::State& state) {
  const KeyFile& file = keyFile(state);
  measure(state, [&](int) {
    char value[16] = {};
    plat::GetPrivateProfileString("S", file.lastKey().c_str(), "-", value, sizeof value, file.path().c_str());
    return std::strcmp(value, "v") == 0;
  });
}
BENCHMARK(ReadOneKey)->Arg(0)->Arg(1)->ArgName("utf16")->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

void WriteOneKey(benchmark::State& state) {
  const KeyFile& file = keyFile(state);
  measure(state, [&](int round) {
    // The same length each time, so that every round writes a file of the same size; the last
    // round writes the value the file began with.
    const std::string value = round % 2 == 0 ? "w" : "v";
    return plat::WritePrivateProfileString("S", file.lastKey().c_str(), value.c_str(), file.path().c_str());
  });
}
BENCHMARK(WriteOneKey)->Arg(0)->Arg(1)->ArgName("utf16")->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(4);

}  // namespace
