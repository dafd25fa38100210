#pragma once
// The calls the sweep makes of one compute export, built from its library's records: small
// pictures of every element type the export takes, every integer and float parameter at values
// beyond its range, every input pin left empty in turn.
#include <cstdint>
#include <string>
#include <vector>

#include "zkTestHarness.h"

namespace norvalis::sweep {

struct ParamInfo {
  std::string name;
  int32_t type = 0;
  std::string defaultText;
};

struct PinInfo {
  std::string name;
  int32_t mask = 0;
  int32_t defaultType = 0;
  bool required = true;
};

struct ExportInfo {
  std::string name;
  std::vector<ParamInfo> params;
  std::vector<PinInfo> inputs;
  std::vector<PinInfo> outputs;
};

// Every processor of the library at `path`, from the records the kernel copies.
std::vector<ExportInfo> exportsOf(const std::string& path);

struct SweepCall {
  std::string label;  // what the call varies, for the sweep's findings
  zkType elementType = zkBYTE;
  std::vector<korvund::testing::InputPin> inputs;
  std::vector<korvund::testing::OutputPin> outputs;
  std::vector<korvund::testing::Param> params;
  int variedParam = -1;   // the parameter given a value beyond its range, or -1
  int emptyPin = -1;      // the input pin given a stream without matrices, or -1
  bool baseline = false;  // defaults on the 4 x 3 picture: the call the others are judged against
  int shape = -1;         // for the defaults on each picture shape: the shape's number, else -1
  std::string base;       // for a varied call: the label of its base where that is not the baseline
};

// The element types the export takes: its first input pin's (an output's for an export without
// inputs), numeric ones only.
std::vector<zkType> elementTypes(const ExportInfo& e);
// A call with the record defaults on pictures of `type` and the given size.
SweepCall defaultCall(const ExportInfo& e, zkType type, int32_t x, int32_t y, int32_t planes);
// The default call on every picture shape of one element type; the one on the 4 x 3 picture is
// the baseline.
std::vector<SweepCall> shapeCalls(const ExportInfo& e, zkType type);
// Where the baseline may be refused for its pictures, other defaults to base the varied calls on:
// the 4 x 3 picture with the inputs that are not required left unconnected, then the 32 x 32
// picture with every input and without those. Empty for an export whose baseline is the only
// form the sweep knows.
std::vector<SweepCall> alternativeBases(const ExportInfo& e, zkType type);
// The calls varied from `base` (a default call that ran, where one did): each parameter varied,
// an integer one also just below and just above its range.
std::vector<SweepCall> variedCalls(const ExportInfo& e, const SweepCall& base);
// The baseline with each input pin left empty in turn.
std::vector<SweepCall> emptyInputCalls(const ExportInfo& e, const SweepCall& baseline);
// The defaults on the 4 x 3 picture of one plane and of three planes with the input type `type`
// and every other output type the first output pin takes: every output pin that takes that type
// gets it.
std::vector<SweepCall> outputTypeCalls(const ExportInfo& e, zkType type);
// The integer value `value` stored in a parameter of `type`, as a call with it.
SweepCall withInteger(const SweepCall& base, const ExportInfo& e, int param, double value);

// Whether a parameter's record name is blank.
bool blankName(const std::string& name);
// The parameter's key in the range table: its record name, or "#" and its number from 1 where the
// name is blank.
std::string rangeKey(const ExportInfo& e, size_t param);

// The number a refusal states as the largest allowed value ("... 0 bis <n>)"), if any.
bool statedMaximum(const std::string& refusal, int64_t& maximum);

}  // namespace norvalis::sweep
