// Every compute export of every processor library, called through the kernel as the run engine
// calls it, with parameters and input streams drawn from the input. The values a dialog never
// lets through are the point: workspaces store parameters as raw bytes, and streams carry what
// an upstream box or a file produced.
//
// The input is read front to back; where it ends, the rest takes the record's defaults and a
// small ramp picture, so that two bytes (library, processor) already make a whole call.
//   byte 0        the library (modulo their number), byte 1 the processor (modulo its count)
//   per parameter a selector: below 16 one of the hostile values of its type, 16 to 31 the
//                 record's default, otherwise a value made of the following bytes
//   per input pin connected or not (a required pin always is), its element type among those the
//                 record allows, one or two matrices of up to 6 x 6 pixels and 3 planes, and
//                 per element a byte: below 16 one of the hostile values, else a plain value
//   per output pin connected or not, and its element type
//
// A library not built yet is passed over (the fuzzer can start while the others build); with
// PROCESSOR_CALL_TRACE set every call prints its export, result and error text.
//
// A processor may refuse anything with its error text. A finding is a crash, a sanitizer report,
// an allocation over the limit, the kernel's text for an exception the processor let out, or
// an output stream the viewer cannot read back.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <cstdint>
#include <cstring>
#include <exception>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "processor_libraries.h"
#include "zkTestHarness.h"

namespace {

namespace kt = korvund::testing;

class Input {
 public:
  Input(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  bool empty() const { return pos_ >= size_; }
  // The next byte, or `otherwise` once the input is used up.
  uint8_t byte(uint8_t otherwise = 0) { return empty() ? otherwise : data_[pos_++]; }
  template <class T>
  T raw() {
    uint8_t bytes[sizeof(T)] = {};
    for (uint8_t& b : bytes) b = byte();
    T value;
    std::memcpy(&value, bytes, sizeof(T));
    return value;
  }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t pos_ = 0;
};

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The hostile values of a floating parameter or element.
constexpr double kHostileReal[16] = {
    kNaN, kInf, -kInf, 0.0, -0.0, 4.9406564584124654e-324, 2.2250738585072014e-308,
    -2147483648.0, 2147483647.0, 2147483648.0, -1.0, 1e9, 1e300, -1e300,
    std::numeric_limits<double>::max(), 0.5};
// The hostile values of an integer parameter: extremes, and counts and sizes too large or negative.
constexpr double kHostileInt[16] = {
    -2147483648.0, 2147483647.0, -1.0, 0.0, 1.0, 2.0, 3.0, 255.0, 256.0, 65535.0, 65536.0,
    1048576.0, 1e9, -1000.0, 46341.0, 32767.0};

struct Library {
  std::string path;
  std::unique_ptr<kt::Harness> harness;
  std::unique_ptr<kt::HostRecords> records;
};

// Loaded once and kept to the end of the process (see processor_input.cpp).
std::vector<Library>& libraries() {
  static auto* libs = [] {
    auto* all = new std::vector<Library>();
    for (const char* path : kProcessorLibraries) {
      if (!std::filesystem::exists(path)) {
        std::fprintf(stderr, "processor_call: %s is not built, its exports are not called\n", path);
        all->emplace_back();
        continue;
      }
      // The harness first: it keeps the library loaded, so reading the records does not unload
      // it (the fuzzer keeps counting in the code of every library it saw loaded).
      Library lib;
      lib.path = path;
      lib.harness = std::make_unique<kt::Harness>(lib.path);
      lib.records = std::make_unique<kt::HostRecords>(lib.path);
      all->push_back(std::move(lib));
    }
    return all;
  }();
  return *libs;
}

// Text parameters take their default; a file or folder parameter names a place in this
// process's own scratch folder instead, with the scheme of its default.
std::string textParameter(const std::string& def, uint8_t selector) {
  const size_t scheme = def.find("://");
  if (scheme != std::string::npos) {
    const std::string prefix = def.substr(0, scheme + 3);
    if (prefix.find("path") != std::string::npos) return prefix + fuzz::scratchFolder() + "/";
    return prefix + fuzz::scratchFolder() + "/file" + std::to_string(selector % 4) + ".zkd";
  }
  static const char* const kTexts[] = {"", "0", "-1", "1e400", "nan", "a;b;c", "1,2,3"};
  if (selector < 16) return kTexts[selector % std::size(kTexts)];
  return def;
}

double defaultValue(const std::string& text) {
  char* end = nullptr;
  const double v = std::strtod(text.c_str(), &end);
  return end == text.c_str() ? 0.0 : v;
}

kt::Param parameter(Input& in, const ParamRecordHost& rec) {
  const std::string def = kt::bstrText(rec.Default);
  const auto type = static_cast<zkType>(rec.Type);
  const uint8_t selector = in.byte(16);
  if (type == zkSTRING) return kt::par(textParameter(def, selector).c_str());
  const bool real = type == zkFLOAT || type == zkDOUBLE;
  double value;
  if (selector < 16)
    value = real ? kHostileReal[selector] : kHostileInt[selector];
  else if (selector < 32)
    value = defaultValue(def);
  else if (type == zkDOUBLE)
    value = in.raw<double>();
  else if (type == zkFLOAT)
    value = in.raw<float>();
  else if (type == zkLONG)
    value = in.raw<int32_t>();
  else if (type == zkSHORT)
    value = in.raw<int16_t>();
  else
    value = in.byte();
  return kt::par(type, value);
}

// The element types a pin allows, in order of the type numbers.
std::vector<zkType> allowedTypes(int32_t mask) {
  std::vector<zkType> types;
  for (int t = zkBYTE; t <= zkDOUBLE; ++t)
    if ((mask & (1 << t)) != 0) types.push_back(static_cast<zkType>(t));
  return types;
}

zkType pickType(Input& in, const PinRecordHost& rec) {
  const std::vector<zkType> types = allowedTypes(rec.DataType);
  if (types.empty()) return static_cast<zkType>(rec.DefaultType);
  const uint8_t b = in.byte(0xff);
  return b == 0xff ? static_cast<zkType>(rec.DefaultType) : types[b % types.size()];
}

// An element: a hostile value of the type, or a plain one; the ramp once the input is used up.
double element(Input& in, zkType type, size_t index) {
  if (in.empty()) return static_cast<double>(index % 7);
  const uint8_t b = in.byte();
  if (b >= 16) return type == zkBYTE ? b : (b - 80) / 4.0;
  switch (type) {
    case zkBYTE: return (b & 1) != 0 ? 255 : 0;
    case zkSHORT: return (b & 1) != 0 ? 32767 : -32768;
    case zkLONG: return kHostileInt[b];
    default: return kHostileReal[b];
  }
}

kt::Matrix matrix(Input& in, zkType type) {
  const uint8_t shape = in.byte(0x23);
  const int32_t x = 1 + shape % 6;
  const int32_t y = 1 + (shape / 6) % 6;
  const int32_t planes = 1 + (shape / 36) % 3;
  std::vector<double> values(static_cast<size_t>(x * y * planes));
  for (size_t i = 0; i < values.size(); ++i) values[i] = element(in, type, i);
  return kt::matrix(type, x, y, std::move(values), planes);
}

}  // namespace

// The OpenMP runtime's threads keep their blocks to the end of the process.
extern "C" const char* __lsan_default_suppressions() { return "leak:libgomp.so\n"; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::silenceMessageBoxes();
  Input in(data, size);
  std::vector<Library>& libs = libraries();
  Library& lib = libs[in.byte() % libs.size()];
  if (!lib.records || lib.records->size() == 0) return 0;
  const ProcessorRecordHost& rec = (*lib.records)[in.byte() % lib.records->size()];

  std::vector<kt::Param> params;
  for (size_t i = 0; i < kt::HostRecords::count(rec.Params); ++i)
    params.push_back(parameter(in, kt::HostRecords::entry<ParamRecordHost>(rec.Params, i)));

  std::vector<kt::InputPin> inputs;
  for (size_t i = 0; i < kt::HostRecords::count(rec.Inputs); ++i) {
    const auto& pin = kt::HostRecords::entry<PinRecordHost>(rec.Inputs, i);
    const uint8_t how = in.byte(1);
    const zkType type = pickType(in, pin);
    if (pin.Required == 0 && (how & 3) == 0) {
      inputs.push_back(kt::unconnectedIn(type));
      continue;
    }
    std::vector<kt::Matrix> matrices{matrix(in, type)};
    if ((how & 4) != 0) matrices.push_back(matrix(in, type));
    inputs.push_back(kt::in(type, std::move(matrices)));
  }

  std::vector<kt::OutputPin> outputs;
  for (size_t i = 0; i < kt::HostRecords::count(rec.Outputs); ++i) {
    const auto& pin = kt::HostRecords::entry<PinRecordHost>(rec.Outputs, i);
    const uint8_t how = in.byte(1);
    const zkType type = pickType(in, pin);
    outputs.push_back((how & 3) == 0 ? kt::unconnectedOut(type) : kt::out(type));
  }

  const std::string function = kt::bstrText(rec.Function);
  kt::Result r;
  try {
    r = lib.harness->call(function, inputs, outputs, params);
  } catch (const std::exception& e) {
    fuzz::finding(function + ": an output stream cannot be read back: " + e.what());
  }
  if (std::getenv("PROCESSOR_CALL_TRACE") != nullptr)
    std::fprintf(stderr, "%s: %d %s\n", function.c_str(), r.returned, r.error.c_str());
  if (r.error.find("Unerwarteter Prozessorfehler") != std::string::npos)
    fuzz::finding(function + " let an exception out: " + r.error);
  if (r.returned != 0 && !r.error.empty())
    fuzz::finding(function + " reported success and the error \"" + r.error + "\"");
  return 0;
}
