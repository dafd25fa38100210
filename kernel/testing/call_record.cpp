#include "call_record.h"

#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace korvund::testing {
namespace {

void word(std::string& line, double v) {
  char buf[32];
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  line += ' ';
  line.append(buf, r.ptr);
}

void word(std::string& line, int64_t v) {
  char buf[24];
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  line += ' ';
  line.append(buf, r.ptr);
}

void matrixWords(std::string& line, const Matrix& m) {
  const int32_t x = std::min(m.x, kRecordSide), y = std::min(m.y, kRecordSide);
  const int32_t planes = std::min(m.planes, kRecordPlanes);
  word(line, int64_t{x});
  word(line, int64_t{y});
  word(line, int64_t{planes});
  for (int32_t r = 0; r < y; ++r)
    for (int32_t c = 0; c < x; ++c)
      for (int32_t p = 0; p < planes; ++p) {
        const size_t k = (static_cast<size_t>(r) * m.x + c) * m.planes + p;
        word(line, k < m.values.size() ? m.values[k] : 0.0);
      }
}

}  // namespace

void recordCall(const std::string& libraryPath, const std::string& exportName,
                const std::vector<InputPin>& inputs, const std::vector<OutputPin>& outputs,
                const std::vector<Param>& params, int32_t returned) {
  const char* folder = std::getenv("NORVALIS_RECORD_CALLS");
  if (folder == nullptr || *folder == '\0') return;
  std::string line = std::filesystem::path(libraryPath).filename().string() + ' ' + exportName;
  word(line, int64_t{returned});
  word(line, static_cast<int64_t>(params.size()));
  for (const Param& p : params) {
    word(line, int64_t{p.type});
    if (p.type == zkSTRING)
      line += " -";
    else
      word(line, p.value);
  }
  word(line, static_cast<int64_t>(inputs.size()));
  for (const InputPin& pin : inputs) {
    const auto n = std::min<size_t>(pin.matrices.size(), kRecordMatrices);
    word(line, int64_t{pin.type});
    word(line, int64_t{pin.connected ? 1 : 0});
    word(line, static_cast<int64_t>(pin.connected ? n : 0));
    if (pin.connected)
      for (size_t m = 0; m < n; ++m) matrixWords(line, pin.matrices[m]);
  }
  word(line, static_cast<int64_t>(outputs.size()));
  for (const OutputPin& pin : outputs) {
    word(line, int64_t{pin.type});
    word(line, int64_t{pin.connected ? 1 : 0});
  }
  line += '\n';
  const std::string file = std::string(folder) + "/" + std::to_string(getpid()) + ".calls";
  if (std::FILE* f = std::fopen(file.c_str(), "ab")) {
    std::fwrite(line.data(), 1, line.size(), f);
    std::fclose(f);
  }
}

}  // namespace korvund::testing
