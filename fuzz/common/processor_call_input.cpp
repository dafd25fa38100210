#include "processor_call_input.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>

#include "fuzz_support.h"
#include "platform/c_numbers.h"
#include "platform/numeric.h"
#include "processor_libraries.h"

namespace fuzz::processor_call {
namespace {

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

constexpr uint8_t kDefaultSelector = 16;
constexpr uint8_t kRawSelector = 32;
constexpr uint8_t kRawElement = 16;
constexpr uint8_t kPlainElement = 32;
constexpr uint8_t kLargeShape = 108;
constexpr uint8_t kDefaultType = 0xff;
constexpr size_t kMaxMatrices = 16;
constexpr int32_t kMaxSide = 64;
constexpr int32_t kMaxPlanes = 4;

class Reader {
 public:
  Reader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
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

class Writer {
 public:
  void byte(uint8_t b) { bytes.push_back(b); }
  template <class T>
  void raw(T value) {
    uint8_t b[sizeof(T)];
    std::memcpy(b, &value, sizeof(T));
    bytes.insert(bytes.end(), b, b + sizeof(T));
  }
  std::vector<uint8_t> bytes;
};

// A value of element or parameter type `type`, read raw; and written raw as the kernel would
// store it.
double readRaw(Reader& in, zkType type) {
  switch (type) {
    case zkBYTE: return in.byte();
    case zkSHORT: return in.raw<int16_t>();
    case zkLONG: return in.raw<int32_t>();
    case zkFLOAT: return in.raw<float>();
    default: return in.raw<double>();
  }
}
void writeRaw(Writer& out, zkType type, double v) {
  switch (type) {
    case zkBYTE: out.byte(plat::storeAs<BYTE>(v)); break;
    case zkSHORT: out.raw(plat::storeAs<SHORT>(v)); break;
    case zkLONG: out.raw(plat::storeAs<LONG>(v)); break;
    case zkFLOAT: out.raw(plat::storeAs<float>(v)); break;
    default: out.raw(v); break;
  }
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
  if (selector < kDefaultSelector) return kTexts[selector % std::size(kTexts)];
  return def;
}

double defaultValue(const std::string& text) {
  char* end = nullptr;
  const double v = plat::strtodC(text.c_str(), &end);
  return end == text.c_str() ? 0.0 : v;
}

kt::Param parameter(Reader& in, const ParamRecordHost& rec) {
  const std::string def = kt::bstrText(rec.Default);
  const auto type = static_cast<zkType>(rec.Type);
  const uint8_t selector = in.byte(kDefaultSelector);
  if (type == zkSTRING) return kt::par(textParameter(def, selector).c_str());
  const bool real = type == zkFLOAT || type == zkDOUBLE;
  double value;
  if (selector < kDefaultSelector)
    value = real ? kHostileReal[selector] : kHostileInt[selector];
  else if (selector < kRawSelector)
    value = defaultValue(def);
  else
    value = readRaw(in, type);
  return kt::par(type, value);
}

// Parameters that set how much work a call does rather than what it computes: the number of
// iterations or epochs of a training. A count the processor accepts may legitimately run for
// hours, which is no fault but hides the faults of every later input behind the fuzzer's time
// limit; above its cap such a count is drawn as the cap, while negative, zero and the
// processors' own limits stay reachable through the other parameters and the libraries' tests.
struct WorkParameter {
  const char* function;
  size_t index;
  double cap;
};
constexpr WorkParameter kWorkParameters[] = {
    {"_KlusterinsrcFkt", 4, 64},  // LBG-Clustering: Iterations
    {"_LVQ3Train", 2, 64},        // LVQ3 (L): steps, the epochs
};

void capWork(const std::string& function, std::vector<kt::Param>& params) {
  for (const WorkParameter& w : kWorkParameters)
    if (function == w.function && w.index < params.size() && params[w.index].value > w.cap)
      params[w.index].value = w.cap;
}

// The element types a pin allows, in order of the type numbers.
std::vector<zkType> allowedTypes(int32_t mask) {
  std::vector<zkType> types;
  for (int t = zkBYTE; t <= zkDOUBLE; ++t)
    if ((mask & (1 << t)) != 0) types.push_back(static_cast<zkType>(t));
  return types;
}

zkType pickType(Reader& in, const PinRecordHost& rec) {
  const std::vector<zkType> types = allowedTypes(rec.DataType);
  const uint8_t b = in.byte(kDefaultType);
  if (types.empty() || b == kDefaultType) return static_cast<zkType>(rec.DefaultType);
  return types[b % types.size()];
}

void writeType(Writer& out, const PinRecordHost& rec, zkType type) {
  const std::vector<zkType> types = allowedTypes(rec.DataType);
  for (size_t i = 0; i < types.size(); ++i)
    if (types[i] == type) return out.byte(static_cast<uint8_t>(i));
  out.byte(kDefaultType);
}

zkType writtenType(const PinRecordHost& rec, zkType type) {
  for (zkType t : allowedTypes(rec.DataType))
    if (t == type) return type;
  return static_cast<zkType>(rec.DefaultType);
}

// An element: a hostile value of the type, a raw or a plain one; the ramp once the input is used up.
double element(Reader& in, zkType type, size_t index) {
  if (in.empty()) return static_cast<double>(index % 7);
  const uint8_t b = in.byte();
  if (b >= kPlainElement) return type == zkBYTE ? b : (b - 80) / 4.0;
  if (b >= kRawElement) return readRaw(in, type);
  switch (type) {
    case zkBYTE: return (b & 1) != 0 ? 255 : 0;
    case zkSHORT: return (b & 1) != 0 ? 32767 : -32768;
    case zkLONG: return kHostileInt[b];
    default: return kHostileReal[b];
  }
}

void writeElement(Writer& out, zkType type, double v) {
  if (type == zkBYTE) {
    const BYTE b = plat::storeAs<BYTE>(v);
    if (b >= kPlainElement) return out.byte(b);
  } else {
    const double b = v * 4 + 80;
    if (b >= kPlainElement && b <= 255 && b == std::floor(b)) return out.byte(static_cast<uint8_t>(b));
  }
  out.byte(kRawElement);
  writeRaw(out, type, v);
}

kt::Matrix matrix(Reader& in, zkType type) {
  const uint8_t shape = in.byte(0x23);
  int32_t x, y, planes;
  if (shape < kLargeShape) {
    x = 1 + shape % 6;
    y = 1 + (shape / 6) % 6;
    planes = 1 + shape / 36;
  } else {
    x = 1 + in.byte() % kMaxSide;
    y = 1 + in.byte() % kMaxSide;
    planes = 1 + in.byte() % kMaxPlanes;
  }
  std::vector<double> values(static_cast<size_t>(x) * y * planes);
  for (size_t i = 0; i < values.size(); ++i) values[i] = element(in, type, i);
  return kt::matrix(type, x, y, std::move(values), planes);
}

void writeMatrix(Writer& out, zkType type, const kt::Matrix& m) {
  const int32_t x = std::clamp(m.x, 1, kMaxSide), y = std::clamp(m.y, 1, kMaxSide);
  const int32_t planes = std::clamp(m.planes, 1, kMaxPlanes);
  if (x <= 6 && y <= 6 && planes <= 3) {
    out.byte(static_cast<uint8_t>((x - 1) + 6 * (y - 1) + 36 * (planes - 1)));
  } else {
    out.byte(kLargeShape);
    out.byte(static_cast<uint8_t>(x - 1));
    out.byte(static_cast<uint8_t>(y - 1));
    out.byte(static_cast<uint8_t>(planes - 1));
  }
  for (int32_t r = 0; r < y; ++r)
    for (int32_t c = 0; c < x; ++c)
      for (int32_t p = 0; p < planes; ++p) {
        const bool inside = r < m.y && c < m.x && p < m.planes;
        const size_t k = inside ? (static_cast<size_t>(r) * m.x + c) * m.planes + p : 0;
        writeElement(out, type, k < m.values.size() && inside ? m.values[k] : 0.0);
      }
}

}  // namespace

std::vector<Library>& libraries() {
  static auto* libs = [] {
    auto* all = new std::vector<Library>();
    for (const char* path : kProcessorLibraries) {
      if (!std::filesystem::exists(path))
        fuzz::finding(std::string("processor_call: the processor library ") + path + " is not built");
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

Call decode(const uint8_t* data, size_t size) {
  Reader in(data, size);
  std::vector<Library>& libs = libraries();
  Call call;
  call.library = &libs[in.byte() % libs.size()];
  const kt::HostRecords& records = *call.library->records;
  if (records.size() == 0) return call;
  const ProcessorRecordHost& rec = records[in.byte() % records.size()];
  call.record = &rec;
  call.function = kt::bstrText(rec.Function);

  for (size_t i = 0; i < kt::HostRecords::count(rec.Params); ++i)
    call.params.push_back(parameter(in, kt::HostRecords::entry<ParamRecordHost>(rec.Params, i)));
  capWork(call.function, call.params);

  for (size_t i = 0; i < kt::HostRecords::count(rec.Inputs); ++i) {
    const auto& pin = kt::HostRecords::entry<PinRecordHost>(rec.Inputs, i);
    const uint8_t how = in.byte(1);
    const zkType type = pickType(in, pin);
    if (pin.Required == 0 && (how & 3) == 0) {
      call.inputs.push_back(kt::unconnectedIn(type));
      continue;
    }
    size_t count = (how & 4) != 0 ? 2 : 1;
    if ((how & 8) != 0) count = 1 + in.byte() % kMaxMatrices;
    if ((how & 16) != 0) count = 0;
    std::vector<kt::Matrix> matrices;
    for (size_t m = 0; m < count; ++m) matrices.push_back(matrix(in, type));
    call.inputs.push_back(kt::in(type, std::move(matrices)));
  }

  for (size_t i = 0; i < kt::HostRecords::count(rec.Outputs); ++i) {
    const auto& pin = kt::HostRecords::entry<PinRecordHost>(rec.Outputs, i);
    const uint8_t how = in.byte(1);
    const zkType type = pickType(in, pin);
    call.outputs.push_back((how & 3) == 0 ? kt::unconnectedOut(type) : kt::out(type));
  }
  return call;
}

std::string describe(const Call& call) {
  std::string line = std::filesystem::path(call.library->path).stem().string() + " " + call.function;
  for (const kt::Param& p : call.params) {
    char buf[32];
    if (p.type == zkSTRING) {
      line += " \"" + p.text + "\"";
    } else {
      line += ' ';
      line.append(buf, std::to_chars(buf, buf + sizeof buf, p.value).ptr);
    }
  }
  for (const kt::InputPin& pin : call.inputs) {
    line += " | in type " + std::to_string(pin.type);
    if (!pin.connected) line += " unconnected";
    for (const kt::Matrix& m : pin.matrices)
      line += " " + std::to_string(m.x) + "x" + std::to_string(m.y) + "x" + std::to_string(m.planes);
  }
  for (const kt::OutputPin& pin : call.outputs)
    line += " | out type " + std::to_string(pin.type) + (pin.connected ? "" : " unconnected");
  return line;
}

std::vector<uint8_t> encode(size_t library, size_t processor, const std::vector<kt::Param>& params,
                            const std::vector<kt::InputPin>& inputs,
                            const std::vector<kt::OutputPin>& outputs) {
  Writer out;
  out.byte(static_cast<uint8_t>(library));
  out.byte(static_cast<uint8_t>(processor));
  const ProcessorRecordHost& rec = (*libraries().at(library).records)[processor];

  for (size_t i = 0; i < kt::HostRecords::count(rec.Params); ++i) {
    const auto type = static_cast<zkType>(kt::HostRecords::entry<ParamRecordHost>(rec.Params, i).Type);
    if (i >= params.size() || type == zkSTRING || params[i].type == zkSTRING) {
      out.byte(kDefaultSelector);
      continue;
    }
    out.byte(kRawSelector);
    writeRaw(out, type, params[i].value);
  }

  for (size_t i = 0; i < kt::HostRecords::count(rec.Inputs); ++i) {
    const auto& pin = kt::HostRecords::entry<PinRecordHost>(rec.Inputs, i);
    const kt::InputPin given = i < inputs.size() ? inputs[i] : kt::unconnectedIn(static_cast<zkType>(pin.DefaultType));
    const zkType type = writtenType(pin, given.type);
    std::vector<kt::Matrix> matrices = given.connected ? given.matrices : std::vector<kt::Matrix>{};
    if (matrices.size() > kMaxMatrices) matrices.resize(kMaxMatrices);
    if (!given.connected && pin.Required != 0) matrices.push_back(kt::matrix(type, 1, 1, {0}));
    if (matrices.empty()) {
      out.byte(given.connected ? 17 : 0);
      writeType(out, pin, type);
      continue;
    }
    const uint8_t how = matrices.size() == 1 ? 1 : matrices.size() == 2 ? 5 : 9;
    out.byte(how);
    writeType(out, pin, type);
    if (how == 9) out.byte(static_cast<uint8_t>(matrices.size() - 1));
    for (const kt::Matrix& m : matrices) writeMatrix(out, type, m);
  }

  for (size_t i = 0; i < kt::HostRecords::count(rec.Outputs); ++i) {
    const auto& pin = kt::HostRecords::entry<PinRecordHost>(rec.Outputs, i);
    const bool connected = i < outputs.size() && outputs[i].connected;
    out.byte(connected ? 1 : 0);
    writeType(out, pin, i < outputs.size() ? writtenType(pin, outputs[i].type)
                                           : static_cast<zkType>(pin.DefaultType));
  }
  return out.bytes;
}

}  // namespace fuzz::processor_call
