// Cost of zkVariant element access in a processor-style loop over 10^7 elements, beside the same
// loop on a plain array of the element type: reading every element as a double, and a narrowing
// store of a double into every element (the plain loop converts with the same rule, so the
// difference is the variant's own cost: the type switch and the cursor). Each pair runs per
// element type.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "zkVariant.h"

namespace {

constexpr unsigned kCount = 10'000'000;

template <class T>
constexpr zkType codeOf() {
  if constexpr (std::is_same_v<T, BYTE>) return zkBYTE;
  else if constexpr (std::is_same_v<T, SHORT>) return zkSHORT;
  else if constexpr (std::is_same_v<T, LONG>) return zkLONG;
  else if constexpr (std::is_same_v<T, float>) return zkFLOAT;
  else return zkDOUBLE;
}

// Source values of the stores: fractional, negative and beyond the byte and short ranges.
inline double sourceValue(unsigned i) { return static_cast<double>(i) * 0.75 - 3.0e6; }

template <class T>
std::vector<T> randomElements() {
  std::mt19937 gen(1);
  std::uniform_real_distribution<double> dist(-1e5, 1e5);
  std::vector<T> data(kCount);
  for (T& x : data) x = zkv::convertTo<T>(dist(gen));
  return data;
}

// The loops under test, through the variant or straight on the array.
enum Access { Plain, Variant };

template <class T, Access A>
void Read(benchmark::State& state) {
  std::vector<T> data = randomElements<T>();
  zkVariant v;
  v.SetBlock(codeOf<T>(), data.data());
  for (auto _ : state) {
    double sum = 0;
    for (unsigned i = 0; i < kCount; ++i)
      sum += A == Variant ? static_cast<double>(v[i]) : static_cast<double>(data[i]);
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}

template <class T, Access A>
void Store(benchmark::State& state) {
  std::vector<T> data(kCount);
  zkVariant v;
  v.SetBlock(codeOf<T>(), data.data());
  for (auto _ : state) {
    for (unsigned i = 0; i < kCount; ++i) {
      if constexpr (A == Variant) v[i] = sourceValue(i);
      else data[i] = zkv::convertTo<T>(sourceValue(i));
    }
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kCount);

  // Checked once, outside the timed loop: both loops store the same values.
  for (unsigned i = 0; i < kCount; i += 9973)
    if (!(data[i] == zkv::convertTo<T>(sourceValue(i)))) state.SkipWithError("stored value differs");
}

#define VARIANT_BENCHMARKS(T)                                                                     \
  BENCHMARK(Read<T, Plain>)->Name("Read_Plain<" #T ">")->Unit(benchmark::kMillisecond);           \
  BENCHMARK(Read<T, Variant>)->Name("Read_Variant<" #T ">")->Unit(benchmark::kMillisecond);       \
  BENCHMARK(Store<T, Plain>)->Name("Store_Plain<" #T ">")->Unit(benchmark::kMillisecond);         \
  BENCHMARK(Store<T, Variant>)->Name("Store_Variant<" #T ">")->Unit(benchmark::kMillisecond);

VARIANT_BENCHMARKS(BYTE)
VARIANT_BENCHMARKS(SHORT)
VARIANT_BENCHMARKS(LONG)
VARIANT_BENCHMARKS(float)
VARIANT_BENCHMARKS(double)

}  // namespace
