// "Strecken Detektion": the 81 instances its dispatcher reaches, the order in which it reads and
// refuses the pins, and the same through the built library.
#include <array>
#include <memory>

#include "segments.hpp"
#include "segments_testing.h"

namespace zodir::testing {
namespace {

using Codes = std::array<int32_t, 4>;  // input pins 0, 1, 2, output pin 0

// Runs the dispatcher on the codes; returns the codes of the instance reached (or {-1...}), the
// pins read and the refusal text.
struct Dispatched {
  Codes instance{-1, -1, -1, -1};
  int reads = 0;
  std::string error;
};
Dispatched dispatch(const Codes& codes) {
  Dispatched d;
  try {
    dispatchSegments(
        [&](zkPinSide side, int pin) {
          ++d.reads;
          return codes[side == zkPinSide::Input ? pin : 3];
        },
        [&](auto z, auto g, auto o, auto out) {
          d.instance = {zkTypeOf<zk::TypeOf<decltype(z)>>, zkTypeOf<zk::TypeOf<decltype(g)>>,
                        zkTypeOf<zk::TypeOf<decltype(o)>>, zkTypeOf<zk::TypeOf<decltype(out)>>};
        });
  } catch (zkEx* e) {
    d.error = e->GetInfoTxt();
    delete e;
  }
  return d;
}

TEST(SegmentDispatchTest, EachOfTheEightyOneTypeTuplesReachesItsOwnInstance) {
  int reached = 0;
  for (zkType z : kSegmentTypes)
    for (zkType g : kSegmentTypes)
      for (zkType o : kSegmentTypes)
        for (zkType out : kSegmentTypes) {
          const Codes codes{z, g, o, out};
          const Dispatched d = dispatch(codes);
          EXPECT_EQ(d.instance, codes);
          EXPECT_EQ(d.reads, 4);
          reached += d.instance == codes;
        }
  EXPECT_EQ(reached, 81);
}

TEST(SegmentDispatchTest, TheFirstRefusedPinEndsTheCallBeforeTheNextIsRead) {
  const std::string pin3 =
      "Prozessor-Fehler: Der am 3. Intput-Pin anliegende Datentyp wird vom Prozessor nicht unterstützt.";
  const struct {
    Codes codes;
    int reads;
    std::string error;
  } cases[] = {
      {{zkFLOAT, zkDOUBLE, zkSHORT, zkFLOAT}, 1, refusal("Input", 1)},
      {{zkSHORT, zkBYTE, zkBYTE, zkBYTE}, 1, refusal("Input", 1)},
      {{zkLONG, zkFLOAT, zkSHORT, zkBYTE}, 2, refusal("Input", 2)},
      {{zkBYTE, zkLONG, zkSHORT, zkFLOAT}, 3, pin3},
      {{zkDOUBLE, zkDOUBLE, zkFLOAT, zkDOUBLE}, 3, pin3},
      {{zkDOUBLE, zkDOUBLE, 7, zkDOUBLE}, 3, pin3},
      {{zkDOUBLE, zkBYTE, zkLONG, zkSHORT}, 4, refusal("Output", 1)},
      {{zkBYTE, zkBYTE, zkBYTE, zkFLOAT}, 4, refusal("Output", 1)},
  };
  for (const auto& c : cases) {
    const Dispatched d = dispatch(c.codes);
    EXPECT_EQ(d.error, c.error) << c.codes[0] << c.codes[1] << c.codes[2] << c.codes[3];
    EXPECT_EQ(d.reads, c.reads);
    EXPECT_EQ(d.instance[0], -1);
  }
}

// Through the kernel: the refusal reaches the run's error and nothing is written; unconnected
// optional pins are judged by the type the pin table gives them.
TEST(SegmentDispatchTest, TheExportRefusesUnservedPinsAndJudgesUnconnectedOnesByTheirType) {
  const Matrix h = hough(zkDOUBLE, 4, 18, 3, 4, 0, 180, {{11, 1}});
  const struct {
    std::vector<InputPin> inputs;
    zkType output;
    std::string error;
  } cases[] = {
      {{in(hough(zkFLOAT, 4, 18, 3, 4, 0, 180, {})), unconnectedIn(zkDOUBLE), unconnectedIn(zkSHORT)},
       zkDOUBLE,
       refusal("Input", 1)},
      {{in(h), unconnectedIn(zkSHORT), unconnectedIn(zkDOUBLE)}, zkDOUBLE, refusal("Input", 2)},
      {{in(h), unconnectedIn(zkDOUBLE), unconnectedIn(zkSHORT)},
       zkDOUBLE,
       error("Der am 3. Intput-Pin anliegende Datentyp wird vom Prozessor nicht unterstützt.")},
      {{in(h), unconnectedIn(zkBYTE), unconnectedIn(zkLONG)}, zkFLOAT, refusal("Output", 1)},
      {{in(h), unconnectedIn(zkBYTE), unconnectedIn(zkLONG)}, zkBYTE, ""},
  };
  for (const auto& c : cases) {
    auto r = zodirLib().call("_streckendetFkt", c.inputs, {out(c.output)}, streckenParams());
    EXPECT_EQ(r.error, c.error);
    EXPECT_EQ(r.returned, c.error.empty() ? 1 : 0);
    EXPECT_EQ(r.outputs[0].size(), c.error.empty() ? 1u : 0u);
  }
}

}  // namespace
}  // namespace zodir::testing
