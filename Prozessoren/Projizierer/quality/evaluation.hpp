#pragma once
// The projection-quality evaluation as a processor body: input pin 0 carries one vector X(i) per
// object, input pin 1 its projection Y(i) in the same order, the optional output pin 0 receives
// one single-element matrix per object (E(i) or q(i)), and the protocol receives a count line
// and the measure's summary. Shared by every processor that offers the evaluation; each reads
// its three settings in its own way and hands the reading over as a function.
//
// Pins: BYTE, LONG, float or double on each; the types are read in the order input 0, input 1,
// output 0 (whether or not the output is connected) and the first other one ends the call with
// the kernel's unsupported-type text for that pin.
//
// A call, in this order:
//   1. the object count N, the matrix count of input 0, and the refusal (zkProcEx) of an input 1
//      with fewer objects:
//        "Am 2. Input-Pin liegen nur <k> Objekte an; benötigt werden <N>."
//   2. the kernel's length checks on input 0, then on input 1 (while its input checks are on);
//   3. the settings (the reader's own failures pass on), then, for the neighbourhood rank with at
//      least one X neighbour, the refusal (zkProcEx)
//        "Die Anzahl der Nachbarn in Y darf nicht negativ sein (angegeben: <v>)."
//   4. where the kernel's input checks are off, a refusal of a vector shorter than the first of
//      its input (zkInputVectors.h); then the protocol line
//      "MCount <N> n=<n> m=<m> nnnx=<nnnx> mnny=<mnny>\r\n", n and m the element counts of
//      matrix 0 of each input (0 for an input without matrices);
//   5. a measure other than 0 and 1 runs neither measure, the neighbourhood rank with fewer
//      than one X neighbour has no value (every q(i) would be 0 / 0), and no objects leave nothing
//      to judge: the call ends there, with no output and one warning that says so
//        "Der Parameter "Gütemaß" hat den Wert <v>, der keinen der Fälle 0 bis 1 wählt: Es wird
//         weder der Distanzfehler E noch die Güte der Topologie qm berechnet."
//        "Die Güte der Topologie qm braucht mindestens einen Nachbarn in X (angegeben: <v>): Sie
//         wird nicht berechnet."
//        "Am 1. Input-Pin liegen keine Objekte an: Der Distanzfehler E wird nicht berechnet." (or
//         "Die Güte der Topologie qm")
//      Otherwise the measure (projection_quality.hpp), the outputs when output pin 0 is connected (each
//      value converted to the output type as zk::convert does: truncated toward zero, low bits
//      kept), then the summary:
//        distance error       "E = %f\r\nEmin = %f\r\nEmax = %f\r\nEsigma = %f\r\n"
//        neighbourhood rank   "q = %f\r\nqmin = %f\nqmax = %f\nqsigma = %f\r\n"
//      (numbers with six decimals whatever the locale; qmin and qmax end with a line feed only).
// Nothing is written before a refusal; kernel failures pass on unchanged.
#include <cstdint>

#include "zkPinDispatch.h"

namespace projqual {

enum : int32_t { kDistanceError = 0, kNeighbourhoodRank = 1 };

struct EvaluationSettings {
  int32_t measure = kDistanceError;
  int32_t nnnx = 1;  // X neighbours per object (neighbourhood rank only)
  int32_t mnny = 1;  // Y neighbours per object (neighbourhood rank only)
};

// Reads the settings from the processor's parameters.
using SettingsReader = EvaluationSettings (*)();

using EvaluationPins = zk::Pins<zk::In<0, zk::NoShort>, zk::In<1, zk::NoShort>, zk::Out<0, zk::NoShort>>;

// The body for one combination of element types, steps 1 to 5 above.
template <class TX, class TY, class TOut>
void BewertungsFkt(SettingsReader read);

// The whole compute export: the type dispatch, then the matching instance.
void evaluate(SettingsReader read);

}  // namespace projqual
