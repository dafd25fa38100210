// The compute exports of "Konfusions Matrix" and "K_ErrVis": class-label streams (one value per
// object, element 0 of each matrix) of the actual classes on input pin 0 and of the target
// classes on input pin 1, of any numeric element type.
#include "confusion.hpp"

#include <algorithm>
#include <cmath>

#include "zkConvert.h"
#include "zkInterface.h"
#include "zkOutputRange.h"
#include "zkProcExports.h"
#include "zkProtocolText.h"

namespace fundor {

namespace {

// The class numbers of a class-label stream, one per object in stream order (element 0 of each
// object; 0 means rejected).
using ClassLabelStream = std::vector<LONG>;

// The largest class number: the confusion table holds (classes + 1) x (classes + 1) cells.
constexpr LONG kClassLimit = 4096;
constexpr const char* kClassAboveLimit = "Die Klassennummern dürfen 4096 nicht überschreiten.";

// The class-label stream on input pin `pin`, each number checked before it indexes anything:
// an object without elements or not a number, a class number below 0 or beyond the LONG range
// (an infinity among them) and, when the numbers size a table (`limited`), one above kClassLimit
// (as the element holds it, before any conversion) fail the run.
ClassLabelStream readClasses(LONG pin, bool limited) {
  zkInterface::zkSetPin(pin);
  zkInterface::zkSetMatrix(0);
  const LONG count = zkInterface::zkGetMCount();
  ClassLabelStream classes(static_cast<size_t>(std::max<LONG>(count, 0)));
  zkDispatch<zk::AllNumeric>(zkPinSide::Input, pin, zkPin::zkGetIPinType(), [&](auto tag) {
    using T = zk::TypeOf<decltype(tag)>;
    for (LONG i = 0; i < count; ++i) {
      zkInterface::zkSetMatrix(i);
      const auto view = zkInterface::zkGetIView<T>();
      if (view.empty() || std::isnan(static_cast<double>(view.data[0])))
        throw new zkProcEx("Die Klassenangaben am %d. Pin sind nicht verwertbar.", pin + 1);
      if (limited && static_cast<double>(view.data[0]) >= kClassLimit + 1.0)
        throw new zkProcEx("%s", kClassAboveLimit);
      // An infinity or a number beyond the LONG range names no class: as the LONG it would become
      // it reads as another one (-inf as 0, rejected).
      if (!zk::holdsValue<LONG>(static_cast<double>(view.data[0])))
        throw new zkProcEx("Die Klassennummer %s des %d. Objekts am %d. Input-Pin ist ungültig.",
                           zk::numberText(static_cast<double>(view.data[0])).c_str(), i + 1, pin + 1);
      const LONG c = zk::convert<LONG>(view.data[0]);
      if (c < 0)
        throw new zkProcEx("Die Klassennummer %d des %d. Objekts am %d. Input-Pin ist ungültig.", c, i + 1, pin + 1);
      classes[static_cast<size_t>(i)] = c;
    }
  });
  return classes;
}

// Both streams must describe the same objects.
void checkSameObjects(const ClassLabelStream& actual, const ClassLabelStream& target) {
  if (actual.size() != target.size())
    throw new zkProcEx("Die Anzahl der Istklassen (%d) und der Sollklassen (%d) ist verschieden.",
                       static_cast<int>(actual.size()), static_cast<int>(target.size()));
  if (actual.empty()) throw new zkProcEx("Die Klassenangaben am 1. Pin sind nicht verwertbar.");
}

// The kernel's class-data check (when input checks are on) and the class maximum of a pin.
LONG classMax(LONG pin) {
  zkInterface::zkSetPin(pin);
  zkSafety::zkCheckClassData();
  zkInterface::zkSetPin(pin);
  LONG most = 0;
  zkClasses::zkGetClassMax(&most);
  return most;
}

void KonMatrix() {
  const LONG kernelMax = std::max(classMax(0), classMax(1));
  const ClassLabelStream actual = readClasses(0, true);
  const ClassLabelStream target = readClasses(1, true);
  checkSameObjects(actual, target);
  // The table takes every class number read, and the kernel's class maximum within the limit.
  if (kernelMax > kClassLimit) throw new zkProcEx("%s", kClassAboveLimit);
  LONG classes = kernelMax;
  for (const ClassLabelStream* stream : {&actual, &target})
    for (const LONG c : *stream) classes = std::max(classes, c);
  const Confusion table = confusionTable(actual, target, classes);

  zkInterface::zkSetPin(0);
  if (zkPin::zkGetOPinOccupied()) {
    zkDispatch<zk::AllNumeric>(zkPinSide::Output, 0, zkPin::zkGetOPinType(), [&](auto tag) {
      using T = zk::TypeOf<decltype(tag)>;
      for (LONG c = 1; c <= classes; ++c) {
        zkInterface::zkSetMatrix(c - 1);
        zkMInfo info;
        info.x = classes + 1;
        info.y = info.planes = 1;
        info.zkSetName("Klasse%d (%d)", c, table.counts[static_cast<size_t>(c)]);
        zk::convertRow(table.column(c), zkInterface::zkGetOView<T>(&info).data, static_cast<size_t>(classes + 1));
      }
    });
  }
  // A row holds a cell per class: from some 500 classes on it passes what one protocol call takes.
  for (const std::string& line : confusionProtocol(table)) zk::writeProtocolText(line);
}

void ErrVis() {
  ErrVisPins::dispatch([](auto, auto, auto out) {
    using T = zk::TypeOf<decltype(out)>;
    zkMInfo meta;
    zkInterface::zkSetPin(1);
    zkInfo::zkGetMetaInfo(&meta);
    zkInterface::zkSetPin(0);
    zkInfo::zkSetMetaInfo(&meta);
    zkSafety::zkCheckClassData();
    const ClassLabelStream actual = readClasses(0, false);
    const ClassLabelStream target = readClasses(1, false);
    checkSameObjects(actual, target);
    for (size_t i = 0; i < actual.size(); ++i) {
      const LONG m = static_cast<LONG>(i);
      zkInterface::zkSetPin(1);
      zkInterface::zkSetMatrix(m);
      zkMInfo info;
      zkInfo::zkGetMInfo(&info);
      info.x = info.y = info.planes = 1;
      zkInterface::zkSetPin(0);
      zkInterface::zkSetMatrix(m);
      zkInterface::zkGetOView<T>(&info).data[0] = zk::convert<T>(actual[i] == target[i] ? actual[i] : LONG{-1});
    }
  });
}

}  // namespace

}  // namespace fundor

// Input pins "Istklassen" and "Sollklassen"; optional output pin "Konfusionsmatrix": one vector
// of N + 1 percentages per target class 1 .. N. Writes the table and the recognition rate into
// the protocol.
ZK_EXPORT(zkKonMatrix) {
  fundor::KonMatrix();
  return 1;
}

// Output pin "Klassen": per object its actual class when it equals the target class, else -1,
// named and labelled like the target object.
ZK_EXPORT(zkK_ErrVis) {
  fundor::ErrVis();
  return 1;
}
