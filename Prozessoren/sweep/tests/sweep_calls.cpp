#include "sweep_calls.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "platform/c_numbers.h"
#include "platform/numeric.h"
#include "sweep_exceptions.h"

namespace norvalis::sweep {
namespace {

using namespace korvund::testing;

struct Shape {
  int32_t x, y, planes;
  const char* label;
};

#ifdef NORVALIS_SWEEP_LEAN
const Shape kShapes[] = {{1, 1, 1, "1x1"}, {4, 3, 1, "4x3"}, {4, 3, 3, "4x3x3"}};
#else
const Shape kShapes[] = {{1, 1, 1, "1x1"}, {1, 7, 1, "1x7"},     {7, 1, 1, "7x1"},
                         {4, 3, 1, "4x3"}, {32, 32, 1, "32x32"}, {4, 3, 3, "4x3x3"}};
#endif

// Values every element type holds, none of them zero everywhere.
Matrix picture(zkType type, int32_t x, int32_t y, int32_t planes) {
  std::vector<double> values(static_cast<size_t>(x) * y * planes);
  for (size_t k = 0; k < values.size(); ++k) values[k] = static_cast<double>((k * 37 + 11) % 101);
  return matrix(type, x, y, std::move(values), planes);
}

zkType lowestType(int32_t mask, int32_t fallback) {
  for (int t = zkBYTE; t <= zkDOUBLE; ++t)
    if ((mask & (1 << t)) != 0) return static_cast<zkType>(t);
  return static_cast<zkType>(fallback);
}

// The pin's type for a call of `type`: that type where the pin takes it, else its default type
// where that is numeric and taken, else the lowest numeric type it takes.
zkType pinType(const PinInfo& pin, zkType type) {
  if ((pin.mask & (1 << type)) != 0) return type;
  if (pin.defaultType >= zkBYTE && pin.defaultType <= zkDOUBLE && (pin.mask & (1 << pin.defaultType)) != 0)
    return static_cast<zkType>(pin.defaultType);
  return lowestType(pin.mask, pin.defaultType);
}

Param defaultParam(const ParamInfo& p) {
  if (p.type == zkSTRING) return par(p.defaultText.c_str());
  char* end = nullptr;
  const double value = plat::strtodC(p.defaultText.c_str(), &end);
  return par(static_cast<zkType>(p.type), std::isfinite(value) ? value : 0.0);
}

PinInfo pinOf(const PinRecordHost& r) { return {bstrText(r.Name), r.DataType, r.DefaultType, r.Required != 0}; }

// The value as the parameter's type stores it (integer stores wrap).
double stored(int32_t type, double value) {
  switch (type) {
    case zkBYTE:
      return plat::storeAs<BYTE>(value);
    case zkSHORT:
      return plat::storeAs<SHORT>(value);
    case zkLONG:
      return plat::storeAs<LONG>(value);
    case zkFLOAT:
      return static_cast<float>(value);
    default:
      return value;
  }
}

bool sameNumber(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

}  // namespace

std::vector<ExportInfo> exportsOf(const std::string& path) {
  HostRecords records(path);
  std::vector<ExportInfo> result;
  for (size_t i = 0; i < records.size(); ++i) {
    const ProcessorRecordHost& r = records[i];
    ExportInfo e;
    e.name = bstrText(r.Function);
    for (size_t k = 0; k < HostRecords::count(r.Params); ++k) {
      const auto& p = HostRecords::entry<ParamRecordHost>(r.Params, k);
      e.params.push_back({bstrText(p.Name), p.Type, bstrText(p.Default)});
    }
    for (size_t k = 0; k < HostRecords::count(r.Inputs); ++k)
      e.inputs.push_back(pinOf(HostRecords::entry<PinRecordHost>(r.Inputs, k)));
    for (size_t k = 0; k < HostRecords::count(r.Outputs); ++k)
      e.outputs.push_back(pinOf(HostRecords::entry<PinRecordHost>(r.Outputs, k)));
    result.push_back(std::move(e));
  }
  return result;
}

std::vector<zkType> elementTypes(const ExportInfo& e) {
  const std::vector<PinInfo>& pins = e.inputs.empty() ? e.outputs : e.inputs;
  const int32_t mask = pins.empty() ? 1 : pins.front().mask;
  std::vector<zkType> types;
  for (int t = zkBYTE; t <= zkDOUBLE; ++t)
    if ((mask & (1 << t)) != 0) types.push_back(static_cast<zkType>(t));
  if (types.empty()) types.push_back(lowestType(mask, zkBYTE));
  return types;
}

SweepCall defaultCall(const ExportInfo& e, zkType type, int32_t x, int32_t y, int32_t planes) {
  SweepCall c;
  c.elementType = type;
  for (const PinInfo& pin : e.inputs) c.inputs.push_back(in(picture(pinType(pin, type), x, y, planes)));
  for (const PinInfo& pin : e.outputs) c.outputs.push_back(out(pinType(pin, type)));
  for (const ParamInfo& p : e.params) c.params.push_back(defaultParam(p));
  return c;
}

SweepCall withInteger(const SweepCall& base, const ExportInfo& e, int param, double value) {
  SweepCall c = base;
  c.baseline = false;
  c.shape = -1;
  c.variedParam = param;
  c.params[param].value = stored(e.params[param].type, value);
  c.label = e.params[param].name + "=" + std::to_string(static_cast<int64_t>(value));
  return c;
}

std::vector<SweepCall> shapeCalls(const ExportInfo& e, zkType type) {
  std::vector<SweepCall> calls;
  for (const Shape& s : kShapes) {
    SweepCall c = defaultCall(e, type, s.x, s.y, s.planes);
    c.label = std::string("defaults on ") + s.label;
    c.baseline = s.x == 4 && s.y == 3 && s.planes == 1;
    c.shape = static_cast<int>(&s - kShapes);
    calls.push_back(std::move(c));
  }
  return calls;
}

std::vector<SweepCall> alternativeBases(const ExportInfo& e, zkType type) {
  bool optional = false;
  for (const PinInfo& pin : e.inputs) optional = optional || !pin.required;
  std::vector<SweepCall> calls;
  for (const int32_t side : {4, 32}) {
    for (const bool leaveOut : {false, true}) {
      if ((side == 4 && !leaveOut) || (leaveOut && !optional)) continue;
      SweepCall c = defaultCall(e, type, side, side == 4 ? 3 : side, 1);
      if (leaveOut)
        for (size_t pin = 0; pin < e.inputs.size(); ++pin)
          if (!e.inputs[pin].required) c.inputs[pin] = unconnectedIn(c.inputs[pin].type);
      c.label = std::string("defaults on ") + (side == 4 ? "4x3" : "32x32") +
                (leaveOut ? ", the inputs not required unconnected" : "");
      calls.push_back(std::move(c));
    }
  }
  return calls;
}

std::vector<SweepCall> variedCalls(const ExportInfo& e, const SweepCall& base) {
  std::vector<SweepCall> calls;
  const std::string on = base.shape < 0 ? base.label : std::string();
  constexpr double kInf = std::numeric_limits<double>::infinity();
  for (size_t p = 0; p < e.params.size(); ++p) {
    const ParamInfo& info = e.params[p];
    std::vector<double> values;
    if (info.type >= zkBYTE && info.type <= zkLONG)
#ifdef NORVALIS_SWEEP_LEAN
      // Instrumented, a count of 65,536 that a processor takes runs minutes (65,536 clustering
      // iterations); the plain tree tries those values, which find logic faults, not memory ones.
      values = {-1.0, 2147483647.0, -2147483648.0};
#else
      values = {-1.0, 65536.0, 65537.0, 2147483647.0, -2147483648.0};
#endif
    else if (info.type == zkFLOAT || info.type == zkDOUBLE)
      values = {std::numeric_limits<double>::quiet_NaN(), kInf, -kInf, 1e308};
    if (const ParamRange* range =
            info.type >= zkBYTE && info.type <= zkLONG ? findRange(e.name, rangeKey(e, p)) : nullptr)
      for (int64_t v : {range->min - 1, range->max + 1})
        if (stored(info.type, static_cast<double>(v)) == static_cast<double>(v))
          values.push_back(static_cast<double>(v));
    std::vector<double> taken{base.params[p].value};
    for (double v : values) {
      const double s = stored(info.type, v);
      bool seen = false;
      for (double t : taken) seen = seen || sameNumber(s, t);
      if (seen) continue;
      taken.push_back(s);
      if (info.type <= zkLONG) {
        calls.push_back(withInteger(base, e, static_cast<int>(p), v));
        continue;
      }
      SweepCall c = base;
      c.baseline = false;
      c.shape = -1;
      c.variedParam = static_cast<int>(p);
      c.params[p].value = s;
      char text[32];
      const auto r = std::to_chars(text, text + sizeof text, v);
      c.label = info.name + "=" + std::string(text, r.ptr);
      calls.push_back(std::move(c));
    }
  }
  for (SweepCall& c : calls) c.base = on;
  return calls;
}

std::vector<SweepCall> emptyInputCalls(const ExportInfo& e, const SweepCall& baseline) {
  std::vector<SweepCall> calls;
  for (size_t pin = 0; pin < e.inputs.size(); ++pin) {
    SweepCall c = baseline;
    c.baseline = false;
    c.shape = -1;
    c.emptyPin = static_cast<int>(pin);
    c.inputs[pin].matrices.clear();
    c.label = "input " + std::to_string(pin + 1) + " (" + e.inputs[pin].name + ") empty";
    calls.push_back(std::move(c));
  }
  return calls;
}

std::vector<SweepCall> outputTypeCalls(const ExportInfo& e, zkType type) {
  static const char* const kTypeNames[] = {"BYTE", "SHORT", "LONG", "FLOAT", "DOUBLE"};
  std::vector<SweepCall> calls;
  if (e.outputs.empty()) return calls;
  for (const Shape& s : kShapes) {
    if (s.x != 4 || s.y != 3) continue;
    const SweepCall base = defaultCall(e, type, s.x, s.y, s.planes);
    for (int u = zkBYTE; u <= zkDOUBLE; ++u) {
      if ((e.outputs.front().mask & (1 << u)) == 0 || u == base.outputs.front().type) continue;
      SweepCall c = base;
      for (size_t o = 0; o < e.outputs.size(); ++o)
        if ((e.outputs[o].mask & (1 << u)) != 0) c.outputs[o].type = static_cast<zkType>(u);
      c.shape = static_cast<int>(&s - kShapes);
      c.label = std::string("defaults on ") + s.label + ", outputs " + kTypeNames[u];
      calls.push_back(std::move(c));
    }
  }
  return calls;
}

bool blankName(const std::string& name) { return name.find_first_not_of(' ') == std::string::npos; }

std::string rangeKey(const ExportInfo& e, size_t param) {
  return blankName(e.params[param].name) ? "#" + std::to_string(param + 1) : e.params[param].name;
}

bool statedMaximum(const std::string& refusal, int64_t& maximum) {
  const size_t at = refusal.find(" bis ");
  if (at == std::string::npos) return false;
  const char* first = refusal.data() + at + 5;
  const auto r = std::from_chars(first, refusal.data() + refusal.size(), maximum);
  return r.ec == std::errc() && r.ptr != first;
}

}  // namespace norvalis::sweep
