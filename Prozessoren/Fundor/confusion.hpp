#pragma once
// The confusion table of "Konfusions Matrix": how the objects of each target class were
// classified, as percentages of the class, and the recognition rate.
#include <cstdint>
#include <string>
#include <vector>

#include "Grundel.h"
#include "zkPinDispatch.h"

namespace fundor {

// "K_ErrVis" reads any numeric classes and writes -1 for an error, so its output has no BYTE.
using ErrVisPins = zk::Pins<zk::In<0, zk::AllNumeric>, zk::In<1, zk::AllNumeric>,
                            zk::Out<0, zkTypeSet<SHORT, LONG, float, double>>>;

struct Confusion {
  LONG classes = 0;              // N: classes 1 to N, 0 meaning rejected
  std::vector<LONG> counts;      // objects per target class, 0 to N
  std::vector<double> cells;     // (N + 1) x (N + 1): cell(actual, target)
  LONG correct = 0;              // objects whose actual class is their target class
  double rate = 0;               // correct x 100 / objects

  double cell(LONG actual, LONG target) const {
    return cells[static_cast<size_t>(target) * static_cast<size_t>(classes + 1) + static_cast<size_t>(actual)];
  }
  // The N + 1 cells of one target class, actual class 0 first.
  const double* column(LONG target) const { return &cells[static_cast<size_t>(target) * static_cast<size_t>(classes + 1)]; }
};

// Counts the pairs (actual[i], target[i]), whose class numbers must lie in 0 .. classes, and turns
// the cells of every target class 1 .. N with objects into percentages of its objects, cut (not
// rounded) to two decimals. Both lists hold one class number per object, at least one object.
Confusion confusionTable(const std::vector<LONG>& actual, const std::vector<LONG>& target, LONG classes);

// The protocol text: "Klassifikationsresultate: \r\n", one line per target class 1 .. N (its
// count, the rejected cell marked "(R)", then the cells of actual classes 1 .. N; whole values
// without decimals, others with three), then "Erkennungsrate: <rate> %\r\n".
std::vector<std::string> confusionProtocol(const Confusion& table);

}  // namespace fundor
