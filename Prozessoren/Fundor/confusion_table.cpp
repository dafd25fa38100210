#include "confusion.hpp"

#include <cmath>
#include <cstdio>

#include "platform/c_numbers.h"

namespace fundor {

Confusion confusionTable(const std::vector<LONG>& actual, const std::vector<LONG>& target, LONG classes) {
  Confusion t;
  t.classes = classes;
  const size_t side = static_cast<size_t>(classes) + 1;
  t.counts.assign(side, 0);
  t.cells.assign(side * side, 0.0);
  for (size_t i = 0; i < target.size(); ++i) {
    ++t.counts[static_cast<size_t>(target[i])];
    t.cells[static_cast<size_t>(target[i]) * side + static_cast<size_t>(actual[i])] += 1;
    if (actual[i] == target[i]) ++t.correct;
  }
  t.rate = t.correct * 100.0 / static_cast<double>(target.size());
  for (size_t c = 1; c < side; ++c) {
    if (t.counts[c] <= 0) continue;
    for (size_t a = 0; a < side; ++a) {
      double& v = t.cells[c * side + a];
      v = std::trunc(v * 10000 / t.counts[c]) / 100;
    }
  }
  return t;
}

namespace {

bool whole(double v) { return v == 0 || std::trunc(v) / v == 1; }

std::string format(const char* wholeFormat, const char* fractionFormat, double v) {
  char text[64];
  if (whole(v))
    plat::formatC(text, sizeof text, wholeFormat, static_cast<int>(std::trunc(v)));
  else
    plat::formatC(text, sizeof text, fractionFormat, v);
  return text;
}

}  // namespace

std::vector<std::string> confusionProtocol(const Confusion& t) {
  std::vector<std::string> lines{"Klassifikationsresultate: \r\n"};
  const char* separator = t.classes < 10 ? " " : "\t";
  for (LONG c = 1; c <= t.classes; ++c) {
    char label[96];
    plat::formatC(label, sizeof label, "Klasse%d%s(%d):\t", c, separator, t.counts[static_cast<size_t>(c)]);
    std::string line = label + format("%d", "%.3f", t.cell(0, c)) + "\t(R)";
    for (LONG a = 1; a <= t.classes; ++a) line += format("\t%d", "\t%.3f", t.cell(a, c));
    lines.push_back(line + "\r\n");
  }
  char rate[64];
  plat::formatC(rate, sizeof rate, "Erkennungsrate: %.3f %s\r\n", t.rate, "%");
  lines.emplace_back(rate);
  return lines;
}

}  // namespace fundor
