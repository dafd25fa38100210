// A processor's pixel loop over a BYTE image through the kernel's accessors (a view, and the row
// table), beside a plain loop over the same buffers: the accessors' share of a point operation.
#include <benchmark/benchmark.h>

#include <cstring>
#include <random>

#include "KorvundEntry.h"
#include "zkInterface.h"
#include "zkTestHarness.h"

namespace {

constexpr int32_t kSide = 4096;
constexpr BYTE kThreshold = 128;

// One row of the point operation shared by every variant.
inline void thresholdRow(const BYTE* src, BYTE* dst, ptrdiff_t n) {
  for (ptrdiff_t i = 0; i < n; ++i) dst[i] = src[i] >= kThreshold ? 255 : 0;
}

// Stream 0 holds a random kSide x kSide image, stream 1 an output of the same size; the pin table
// (input 0 on stream 0, output 0 on stream 1) stays handed over while the object lives.
class Image {
 public:
  Image() : table_({{0, zkBYTE}}, {{1, zkBYTE}}) {
    korvund::testing::resetKernel();
    korvund::testing::PinTable writer({}, {{0, zkBYTE}, {1, zkBYTE}});
    vbPutData(nullptr, nullptr, writer.get());
    zkInterface::zkSetMatrix(0);
    zkMInfo info;
    info.x = kSide;
    info.y = kSide;
    info.planes = 1;
    std::mt19937 random(7);
    for (LONG pin : {0, 1}) {
      zkInterface::zkSetPin(pin);
      zkMatrixView<BYTE> v = zkInterface::zkGetOView<BYTE>(&info);
      for (size_t i = 0; i < v.size(); ++i) v.data[i] = static_cast<BYTE>(random());
    }
    vbPutData(nullptr, nullptr, table_.get());
    zkInterface::zkSetPin(0);
  }
  Image(const Image&) = delete;
  Image& operator=(const Image&) = delete;
  ~Image() {
    vbPutData(nullptr, nullptr, nullptr);
    vbDeleteAll();
  }
  const BYTE* input() const { return static_cast<const BYTE*>(zkInterface::zkGetIVector()); }
  BYTE* output() const { return static_cast<BYTE*>(zkInterface::zkGetOVectorP()); }

  // The output checked once against the rule, outside the timed loop.
  bool outputIsRight() const {
    const BYTE* src = input();
    const BYTE* dst = output();
    for (size_t i = 0; i < size_t{kSide} * kSide; ++i)
      if (dst[i] != (src[i] >= kThreshold ? 255 : 0)) return false;
    return true;
  }

 private:
  korvund::testing::PinTable table_;
};

void finish(benchmark::State& state, const Image& image) {
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kSide * kSide);
  if (!image.outputIsRight()) state.SkipWithError("wrong output");
}

void BM_PlainLoop(benchmark::State& state) {
  Image image;
  const BYTE* src = image.input();
  BYTE* dst = image.output();
  for (auto _ : state) {
    thresholdRow(src, dst, ptrdiff_t{kSide} * kSide);
    benchmark::ClobberMemory();
  }
  finish(state, image);
}
BENCHMARK(BM_PlainLoop)->Unit(benchmark::kMillisecond);

// As a processor writes it today: pin, matrix and views taken per call, rows walked through the
// views.
void BM_ProcessorLoopViews(benchmark::State& state) {
  Image image;
  for (auto _ : state) {
    zkInterface::zkSetPin(0);
    zkInterface::zkSetMatrix(0);
    const zkMatrixView<const BYTE> in = zkInterface::zkGetIView<BYTE>();
    const zkMatrixView<BYTE> out = zkInterface::zkGetOViewP<BYTE>();
    for (int32_t y = 0; y < in.height; ++y) thresholdRow(in.row(y), out.row(y), in.rowLength());
    benchmark::ClobberMemory();
  }
  finish(state, image);
}
BENCHMARK(BM_ProcessorLoopViews)->Unit(benchmark::kMillisecond);

// As older processor code does it: through the row tables of input and output.
void BM_ProcessorLoopRowTables(benchmark::State& state) {
  Image image;
  for (auto _ : state) {
    zkInterface::zkSetPin(0);
    zkInterface::zkSetMatrix(0);
    zkMInfo info;
    zkInfo::zkGetMInfo(&info);
    BYTE* const* in = reinterpret_cast<BYTE* const*>(zkInterface::zkGetIMatrix());
    auto** out = reinterpret_cast<BYTE**>(zkInterface::zkGetOMatrixP());
    for (int32_t y = 0; y < info.y; ++y) thresholdRow(in[y], out[y], ptrdiff_t{info.x} * info.planes);
    benchmark::ClobberMemory();
  }
  finish(state, image);
}
BENCHMARK(BM_ProcessorLoopRowTables)->Unit(benchmark::kMillisecond);

}  // namespace
