#pragma once
// The input format of the target processor_call, read by the target and written by the seed
// maker (tools/processor_call_seeds.cpp), which turns the calls of the libraries' own tests into
// inputs. Every processor library of the build is loaded once and kept to the end of the process.
//
// The input is read front to back; where it ends, the rest takes the record's defaults and a
// small ramp picture, so that two bytes (library, processor) already make a whole call.
//   byte 0        the library (modulo their number), byte 1 the processor (modulo its count)
//   per parameter a selector: below 16 one of the hostile values of its type, 16 to 31 the
//                 record's default, otherwise the raw bytes of a value of its type follow
//   per input pin a byte `how`: connected when bit 0 or 1 is set (a required pin always is);
//                 one matrix, two with bit 2, with bit 3 a byte n for 1 + n % 16 matrices,
//                 none with bit 4;
//                 then its element type (an index into the types the record allows, 0xff its
//                 default), then the count byte if any, then the matrices
//   per matrix    a shape byte: below 108 x = 1 + s % 6, y = 1 + s / 6 % 6 and planes
//                 1 + s / 36; otherwise three bytes give x and y (1 to 64) and planes (1 to 4);
//                 then per element a byte: below 16 one of the hostile values of the type,
//                 16 to 31 the raw bytes of a value of the type follow, else a plain value
//                 (a byte its own value, other types (b - 80) / 4)
//   per output pin a byte `how` (connected when bit 0 or 1 is set) and its element type
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "zkTestHarness.h"

namespace fuzz::processor_call {

namespace kt = korvund::testing;

struct Library {
  std::string path;
  std::unique_ptr<kt::Harness> harness;
  std::unique_ptr<kt::HostRecords> records;
};

// Every processor library of the build, in a fixed order. A library that is missing ends the
// process with a finding: the fuzzer is to reach every one.
std::vector<Library>& libraries();

struct Call {
  Library* library = nullptr;
  const ProcessorRecordHost* record = nullptr;
  std::string function;
  std::vector<kt::Param> params;
  std::vector<kt::InputPin> inputs;
  std::vector<kt::OutputPin> outputs;
};

// The call an input describes; a library without processors gives no record.
Call decode(const uint8_t* data, size_t size);

// One line naming the library, the export, the parameters and the shapes of the input streams.
std::string describe(const Call& call);

// The input that decodes into the call with the given parameters and pins of processor
// `processor` of library `library`, as near as the format allows: parameters past the given
// ones and text parameters take the record's default, an element type the record does not allow
// the pin's default, a required pin left unconnected one 1 x 1 matrix, and matrices are clipped
// to 16 per stream and 64 x 64 x 4.
std::vector<uint8_t> encode(size_t library, size_t processor, const std::vector<kt::Param>& params,
                            const std::vector<kt::InputPin>& inputs,
                            const std::vector<kt::OutputPin>& outputs);

}  // namespace fuzz::processor_call
