// Bitmap pixel copies: a whole n x n picture into a matrix (24 bits and 8 bits with a colour
// table) and a matrix into 24-bit bits, per element type.
#include <benchmark/benchmark.h>

#include <vector>

#include "bmp_pixels.hpp"

namespace {

using fundor::RgbQuad;
namespace bmp = fundor::bmp;

template <class Format, class T>
void CopyRegionBench(benchmark::State& state) {
  const int32_t n = static_cast<int32_t>(state.range(0));
  const size_t rowBytes = static_cast<size_t>((n * Format::kBytes + 3) / 4 * 4);
  std::vector<BYTE> bits(rowBytes * static_cast<size_t>(n));
  for (size_t i = 0; i < bits.size(); ++i) bits[i] = static_cast<BYTE>(i * 7);
  std::vector<RgbQuad> table(256);
  for (int i = 0; i < 256; ++i) table[static_cast<size_t>(i)] = {static_cast<BYTE>(i), 1, 2, 0};
  Format format{};
  if constexpr (requires { format.table; }) format.table = table.data();
  std::vector<T> out(static_cast<size_t>(n) * static_cast<size_t>(n) * Format::kPlanes);
  const bmp::Region whole{0, 0, n, n};
  bmp::copyRegion(bits.data(), rowBytes, n, whole, format, out.data());
  if (out[0] != static_cast<T>(Format::kBytes == 3 ? bits[(static_cast<size_t>(n) - 1) * rowBytes + 2] : 2))
    state.SkipWithError("the top-left pixel is wrong");
  for (auto _ : state) {
    bmp::copyRegion(bits.data(), rowBytes, n, whole, format, out.data());
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * n * n);
}

template <class T>
void MatrixToBitsBench(benchmark::State& state) {
  const int32_t n = static_cast<int32_t>(state.range(0));
  std::vector<T> in(static_cast<size_t>(n) * static_cast<size_t>(n) * 3);
  for (size_t i = 0; i < in.size(); ++i) in[i] = static_cast<T>(i % 251);
  const size_t rowBytes = static_cast<size_t>((n * 3 + 3) / 4 * 4);
  std::vector<BYTE> bits(rowBytes * static_cast<size_t>(n), 0);
  bmp::matrixToBits(in.data(), n * 3, n, n, 3, bits.data(), rowBytes);
  if (bits[(static_cast<size_t>(n) - 1) * rowBytes] != 2) state.SkipWithError("the first pixel is not blue first");
  for (auto _ : state) {
    bmp::matrixToBits(in.data(), n * 3, n, n, 3, bits.data(), rowBytes);
    benchmark::DoNotOptimize(bits.data());
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * n * n);
}

BENCHMARK(CopyRegionBench<bmp::CopyRgb24, BYTE>)->Arg(512)->Arg(2048)->Unit(benchmark::kMillisecond);
BENCHMARK(CopyRegionBench<bmp::CopyRgb24, double>)->Arg(512)->Arg(2048)->Unit(benchmark::kMillisecond);
BENCHMARK(CopyRegionBench<bmp::CopyColor8, float>)->Arg(512)->Arg(2048)->Unit(benchmark::kMillisecond);
BENCHMARK(MatrixToBitsBench<BYTE>)->Arg(512)->Arg(2048)->Unit(benchmark::kMillisecond);
BENCHMARK(MatrixToBitsBench<double>)->Arg(512)->Arg(2048)->Unit(benchmark::kMillisecond);

}  // namespace
