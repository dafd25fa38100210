// The projection-quality evaluation as a processor body (evaluation.hpp).
#include "evaluation.hpp"

#include <vector>

#include "projection_quality.hpp"
#include "zkConvert.h"
#include "zkInputVectors.h"
#include "zkInterface.h"
#include "zkNumberText.h"
#include "zkSwitchCheck.h"

namespace projqual {

namespace {

// Counts below 0 of Y neighbours would size a list of no entries at all.
void check(const EvaluationSettings& s) {
  if (s.measure != kNeighbourhoodRank || s.nnnx < 1) return;
  if (s.mnny < 0)
    throw new zkProcEx("Die Anzahl der Nachbarn in Y darf nicht negativ sein (angegeben: %d).",
                       static_cast<int>(s.mnny));
}

struct Counts {
  LONG objects = 0, n = 0, m = 0;
};

// The matrix count of an input pin.
LONG matrixCount(LONG pin) {
  zkInterface::zkSetPin(pin);
  return zkInterface::zkGetMCount();
}

// The object count, refusing an input 1 with fewer objects.
LONG countObjects() {
  const LONG objects = matrixCount(0);
  const LONG objectsY = matrixCount(1);
  if (objectsY < objects)
    throw new zkProcEx("Am 2. Input-Pin liegen nur %d Objekte an; benötigt werden %d.", static_cast<int>(objectsY),
                       static_cast<int>(objects));
  return objects;
}

// The element count of matrix 0 of an input pin; 0 without matrices, which are then not asked
// for, since asking would give the stream an empty one.
LONG vectorLength(LONG pin) {
  if (matrixCount(pin) <= 0) return 0;
  zkInterface::zkSetMatrix(0);
  return zkInterface::zkGetVecLength();
}

using ValueWriter = void (*)(const std::vector<double>& values);

template <class TOut>
void writeValues(const std::vector<double>& values) {
  zkInterface::zkSetPin(0);
  if (!zkPin::zkGetOPinOccupied()) return;
  for (size_t i = 0; i < values.size(); ++i) {
    zkInterface::zkSetMatrix(static_cast<LONG>(i));
    zkMInfo info;
    info.size = info.planes = info.y = info.x = 1;
    *zkInterface::zkGetOView<TOut>(&info).data = zk::convert<TOut>(values[i]);
  }
}

template <class TX, class TY>
void runMeasure(const EvaluationSettings& s, const Counts& c, ValueWriter write) {
  const std::vector<const TX*> x = zk::inputVectors<TX>(0, c.objects, c.n);
  const std::vector<const TY*> y = zk::inputVectors<TY>(1, c.objects, c.m);
  zkNMessages::zkWriteProtocol("MCount %d n=%d m=%d nnnx=%d mnny=%d\r\n", static_cast<int>(c.objects),
                               static_cast<int>(c.n), static_cast<int>(c.m), static_cast<int>(s.nnnx),
                               static_cast<int>(s.mnny));
  // Another measure runs neither; with no X neighbour every q(i) would be 0 / 0. Either way there
  // is no measure to give, and the call goes on without one.
  if (s.measure != kDistanceError && s.measure != kNeighbourhoodRank)
    return zk::warnUnchosenSwitch("Gütemaß", s.measure, 1,
                                  "Es wird weder der Distanzfehler E noch die Güte der Topologie qm berechnet.");
  if (s.measure == kNeighbourhoodRank && s.nnnx < 1)
    return zkNMessages::zkSetWarning(
        "Die Güte der Topologie qm braucht mindestens einen Nachbarn in X (angegeben: %d): Sie wird nicht berechnet.",
        static_cast<int>(s.nnnx));
  // Without objects every figure of the summary would be a start value or 0 / 0.
  if (c.objects == 0)
    return zkNMessages::zkSetWarning("Am 1. Input-Pin liegen keine Objekte an: %s wird nicht berechnet.",
                                     s.measure == kDistanceError ? "Der Distanzfehler E" : "Die Güte der Topologie qm");
  std::vector<double> values(static_cast<size_t>(c.objects));
  if (s.measure == kDistanceError) {
    const Summary e = distanceError(x.data(), c.n, y.data(), c.m, c.objects, values.data());
    write(values);
    zkNMessages::zkWriteProtocol("E = %s\r\nEmin = %s\r\nEmax = %s\r\nEsigma = %s\r\n",
                                 zk::fixedText(e.overall).c_str(), zk::fixedText(e.min).c_str(),
                                 zk::fixedText(e.max).c_str(), zk::fixedText(e.sigma).c_str());
  } else {
    const Summary q = neighbourhoodRank(x.data(), c.n, y.data(), c.m, c.objects, s.nnnx, s.mnny, values.data());
    write(values);
    zkNMessages::zkWriteProtocol("q = %s\r\nqmin = %s\nqmax = %s\nqsigma = %s\r\n", zk::fixedText(q.overall).c_str(),
                                 zk::fixedText(q.min).c_str(), zk::fixedText(q.max).c_str(),
                                 zk::fixedText(q.sigma).c_str());
  }
}

}  // namespace

template <class TX, class TY, class TOut>
void BewertungsFkt(SettingsReader read) {
  Counts c;
  c.objects = countObjects();
  zkSafety::zkCompareMLength(0, -1);
  zkSafety::zkCompareMLength(1, -1);
  const EvaluationSettings s = read();
  check(s);
  c.n = vectorLength(0);
  c.m = vectorLength(1);
  runMeasure<TX, TY>(s, c, &writeValues<TOut>);
}

void evaluate(SettingsReader read) {
  EvaluationPins::dispatch([read](auto x, auto y, auto out) {
    BewertungsFkt<zk::TypeOf<decltype(x)>, zk::TypeOf<decltype(y)>, zk::TypeOf<decltype(out)>>(read);
  });
}

}  // namespace projqual
