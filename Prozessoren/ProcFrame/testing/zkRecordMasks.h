#pragma once
// The table test every processor library runs: each record pin's TypeMask against what the
// pin's dispatcher accepts, so that the catalogue never offers a type the body refuses without
// saying so.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "zkDispatch.h"
#include "zkPlugin.h"

namespace zk::testing {

// One pin of one processor: the dispatcher's accepted mask, the types the record offers that
// the processor refuses on purpose, and the types the dispatcher takes beyond the record (for
// example where it converts them).
struct PinMask {
  const char* function;
  zkPinSide side;
  int pin;
  int32_t accepted;
  int32_t refusedOnPurpose = 0;
  int32_t acceptedBeyondRecord = 0;
};

// The TypeMask of a pin as the library's static records give it.
inline int32_t recordMask(const ProcessorList& list, const PinMask& p) {
  const ProcessorRecord* const* r = list.Processors;
  while (*r != nullptr && std::string((*r)->Function) != p.function) ++r;
  if (*r == nullptr) {
    ADD_FAILURE() << "no record for " << p.function;
    return 0;
  }
  const PinRecord* pins = p.side == zkPinSide::Input ? (*r)->Inputs : (*r)->Outputs;
  return static_cast<int32_t>(pins[p.pin].DataType);
}

inline void expectMaskAgrees(const ProcessorList& list, const PinMask& p) {
  SCOPED_TRACE(std::string(p.function) + (p.side == zkPinSide::Input ? " input " : " output ") +
               std::to_string(p.pin));
  const int32_t mask = recordMask(list, p);
  EXPECT_EQ(p.accepted & ~mask, p.acceptedBeyondRecord)
      << "the dispatcher accepts a type the record never offers";
  EXPECT_EQ(mask & ~p.accepted, p.refusedOnPurpose) << "the record offers a type the dispatcher refuses";
}

}  // namespace zk::testing
