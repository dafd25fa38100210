#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_support.h"
#include "zkInterface.h"

namespace {

using korvund::testing::in;
using korvund::testing::InputPin;
using korvund::testing::Matrix;
using korvund::testing::matrix;
using korvund::testing::writeStreams;
using korvund_test::thrownText;

class Safety : public korvund_test::ProcessorTest {
 protected:
  // Writes the pins' streams and hands them over as input pins 0, 1, ...
  void inputs(const std::vector<InputPin>& pins) {
    const std::vector<int32_t> streams = writeStreams(pins);
    Pins table;
    for (size_t i = 0; i < pins.size(); ++i) table.emplace_back(streams[i], pins[i].type);
    handOver(table, {});
  }
};

Matrix bytes(int32_t x, int32_t y = 1, int32_t planes = 1) {
  return matrix(zkBYTE, x, y, std::vector<double>(static_cast<size_t>(x) * y * planes, 1.0), planes);
}

InputPin stream(std::vector<Matrix> ms) { return in(zkBYTE, std::move(ms)); }

TEST_F(Safety, ChecksAreSkippedWhileSwitchedOff) {
  inputs({stream({bytes(1), bytes(1), bytes(1)}), stream({bytes(1), bytes(1), bytes(1), bytes(1), bytes(1)})});
  vbSafetyOnOff(0);
  zkSafety::zkCompareMCount(0, 1, -1);
  zkSafety::zkCompareMCount(-1);
  vbSafetyOnOff(1);
  EXPECT_EQ(thrownText([] { zkSafety::zkCompareMCount(0, 1, -1); }),
            "Prozessor-Fehler: Am 1. und 2. Input-Pin muß die Elementanzahl identisch sein (Fehlgeschlagen am 2. "
            "Input-Pin).");
  EXPECT_EQ(thrownText([] { zkPin::zkGetIPinOccupied(); }), "Prozessor-Fehler: Der Input-Pin \"0\" exisistiert nicht!")
      << "a failure leaves the current pin at -1";
}

TEST_F(Safety, ComparisonsNameTheListAndTheFailingPin) {
  inputs({stream({bytes(4), bytes(4)}), stream({bytes(4), bytes(4)}), stream({bytes(5), bytes(4)})});
  zkInterface::zkSetPin(1);
  zkSafety::zkCompareMCount(0, 1, 2, -1);
  EXPECT_EQ(zkPin::zkGetIPinType(), zkBYTE) << "success restores the current pin";
  EXPECT_EQ(thrownText([] { zkSafety::zkCompareMLength(0, 1, 2, -1); }),
            "Prozessor-Fehler: Am 1., 2. und 3. Input-Pin müssen alle Stichprobenelmente die gleiche Größe haben. "
            "(Fehlgeschlagen am 3. Input-Pin).");
  EXPECT_EQ(thrownText([] { zkSafety::zkCompareMLength(0, 3, -1); }),
            "Prozessor-Fehler: Der Input-Pin \"4\" exisistiert nicht!");
}

// A first pin without matrices is the empty reference; the check adds no matrix to its stream.
TEST_F(Safety, LengthChecksLeaveAnEmptyStreamEmpty) {
  inputs({stream({}), stream({bytes(2)})});
  zkSafety::zkCompareMLength(0, -1);
  zkSafety::zkCompareStreams(0, -1);
  zkInterface::zkSetPin(0);
  EXPECT_EQ(zkInterface::zkGetMCount(), 0);
  EXPECT_EQ(thrownText([] { zkSafety::zkCompareMLength(0, 1, -1); }),
            "Prozessor-Fehler: Am 1. und 2. Input-Pin müssen alle Stichprobenelmente die gleiche Größe haben. "
            "(Fehlgeschlagen am 2. Input-Pin).");
}

TEST_F(Safety, DimensionsAreComparedMatrixByMatrix) {
  inputs({stream({bytes(4, 3), bytes(4, 3), bytes(3, 4)}), stream({bytes(4, 3)})});
  EXPECT_EQ(thrownText([] { zkSafety::zkCompareStreams(1, 0, -1); }),
            "Prozessor-Fehler: Am 2. und 1. Input-Pin müssen alle Stichprobenelmente gleich dimensioniert sein. "
            "(Fehlgeschlagen am 1. Input-Pin)");
  // The walk stopped at matrix 2 of pin 0 and left the current pin at -1.
  EXPECT_EQ(thrownText([] { zkInterface::zkGetVecLength(); }), "Prozessor-Fehler: Der Input-Pin \"0\" exisistiert nicht!");
  zkInterface::zkSetPin(0);
  zkMInfo info;
  zkInfo::zkGetMInfo(&info);
  EXPECT_EQ(info.x, 3);
  zkSafety::zkCompareMLength(0, 1, -1);
}

TEST_F(Safety, EmptyListsAreRefusedByName) {
  inputs({stream({bytes(1)})});
  const struct {
    void (*check)(LONG, ...);
    const char* name;
  } cases[] = {{zkSafety::zkCompareMCount, "zkCompareMCount"},
               {zkSafety::zkCompareMLength, "zkCompareMLength"},
               {zkSafety::zkCompareStreams, "zkCompareMInfo"},
               {zkSafety::zkCompareMInfo, "zkCompareMInfo"}};
  for (const auto& c : cases)
    EXPECT_EQ(thrownText([&] { c.check(-1); }),
              std::string("Prozessor-Fehler: ") + c.name + "(...) fehlgeschlagen; mindestens ein Pin muß angegeben werden");
}

TEST_F(Safety, ClassDataMustBeUsable) {
  inputs({in(matrix(zkLONG, 1, 1, {3})), in(matrix(zkLONG, 1, 1, {-1})), in(matrix(zkLONG, 3, 1, {0, 2, 1})),
          in(zkLONG, {})});
  zkSafety::zkCheckClassData();
  zkInterface::zkSetPin(1);
  EXPECT_EQ(thrownText([] { zkSafety::zkCheckClassData(); }),
            "Prozessor-Fehler: Das Klassenminimum am 2. Input-Pin ist außerhalb des gültigen Bereichs.");
  zkInterface::zkSetPin(2);
  zkInterface::zkSetMatrix(5);
  zkSafety::zkCheckClassData();
  EXPECT_EQ(vbGetWarningCount(), 1);
  EXPECT_EQ(korvund::testing::takeText(vbGetWarning),
            "Die am 3. Pin anliegenden Daten sind wahrscheinlich keine Klassendaten.");
  EXPECT_EQ(zkInterface::zkGetVecLength(), 3) << "the check leaves the current matrix at 0";
  zkInterface::zkSetPin(3);
  EXPECT_EQ(thrownText([] { zkSafety::zkCheckClassData(); }),
            "Prozessor-Fehler: Die Klassenangaben am 4. Pin sind nicht verwertbar.");
}

TEST_F(Safety, ClassRangeTruncatesTowardZero) {
  inputs({in(zkDOUBLE, {matrix(zkDOUBLE, 2, 1, {0.0, 2.7}), matrix(zkDOUBLE, 1, 1, {-1.9})}), in(zkDOUBLE, {})});
  LONG max = 0, min = 0;
  zkClasses::zkGetClassMax(&max);
  zkClasses::zkGetClassMin(&min);
  EXPECT_EQ(max, 2);
  EXPECT_EQ(min, -1);
  zkInterface::zkSetPin(1);
  max = 99;
  EXPECT_EQ(thrownText([&] { zkClasses::zkGetClassMax(&max); }),
            "Prozessor-Fehler: Die Klassenangaben am 2. Pin sind nicht verwertbar.");
  EXPECT_EQ(max, 99);
}

}  // namespace
