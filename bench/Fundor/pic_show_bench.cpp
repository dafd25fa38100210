// The display bitmap of "Anzeige (Bild)" and the JPEG round trip of the file layer: n x n
// pictures per element type (display) and per plane count (JPEG).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "jpeg_file.hpp"
#include "pic_show.hpp"

namespace {

template <class T>
void DisplayBitmapBench(benchmark::State& state) {
  const int32_t n = static_cast<int32_t>(state.range(0));
  const int32_t planes = static_cast<int32_t>(state.range(1));
  std::vector<T> in(static_cast<size_t>(n) * static_cast<size_t>(n) * static_cast<size_t>(planes));
  for (size_t i = 0; i < in.size(); ++i) in[i] = static_cast<T>(i % 300);
  const bool colour = planes == 3;
  const fundor::CDib check = fundor::displayBitmap(in.data(), n * planes, n, n, planes, colour, planes - 1);
  // The bottom stored row is the matrix's last row: its first byte is that row's plane 2 (colour)
  // or its chosen plane (grey).
  const size_t last = static_cast<size_t>(n - 1) * static_cast<size_t>(n) * static_cast<size_t>(planes);
  if (check.Bits()[0] != static_cast<BYTE>(static_cast<int>(in[last + static_cast<size_t>(planes - 1)]) & 0xff))
    state.SkipWithError("the first stored byte is wrong");
  for (auto _ : state) {
    fundor::CDib dib = fundor::displayBitmap(in.data(), n * planes, n, n, planes, colour, planes - 1);
    benchmark::DoNotOptimize(dib.Bits().data());
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * n * n);
}

void JpegRoundTripBench(benchmark::State& state) {
  const int32_t n = static_cast<int32_t>(state.range(0));
  const int planes = static_cast<int>(state.range(1));
  std::vector<BYTE> pixels(static_cast<size_t>(n) * static_cast<size_t>(n) * static_cast<size_t>(planes));
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<BYTE>((i / 7) % 256);
  const std::string path = (std::filesystem::temp_directory_path() / "fundor-bench.jpg").string();
  for (auto _ : state) {
    fundor::JpegFile::WritePixels(path.c_str(), pixels.data(), n, n, planes, planes == 3, 90);
    LONG w = 0, h = 0;
    std::unique_ptr<BYTE[]> back(fundor::JpegFile::ReadPixels(path.c_str(), &w, &h, nullptr));
    if (!back || w != n || h != n) state.SkipWithError("the picture did not come back");
    benchmark::DoNotOptimize(back.get());
  }
  std::filesystem::remove(path);
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * n * n);
}

}  // namespace

BENCHMARK_TEMPLATE(DisplayBitmapBench, BYTE)->ArgsProduct({{256, 1024}, {1, 3}});
BENCHMARK_TEMPLATE(DisplayBitmapBench, LONG)->ArgsProduct({{256, 1024}, {1, 3}});
BENCHMARK_TEMPLATE(DisplayBitmapBench, double)->ArgsProduct({{256, 1024}, {1, 3}});
BENCHMARK(JpegRoundTripBench)->ArgsProduct({{256, 1024}, {1, 3}});
