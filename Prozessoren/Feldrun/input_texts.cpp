#include "input_texts.hpp"

#include "zkEx.h"

namespace feldrun {

void refuseUnequalLength(const char* pins, int pin) {
  throw new zkProcEx("Am %sInput-Pin müssen alle Stichprobenelmente die gleiche Größe haben. (Fehlgeschlagen am %d. Input-Pin).",
                     pins, pin);
}

void refuseUnequalCount(const char* pins, int pin) {
  throw new zkProcEx("Am %sInput-Pin muß die Elementanzahl identisch sein (Fehlgeschlagen am %d. Input-Pin).", pins, pin);
}

void refuseUnequalShape(const char* pins, int pin) {
  throw new zkProcEx("Am %sInput-Pin müssen alle Stichprobenelmente gleich dimensioniert sein. (Fehlgeschlagen am %d. Input-Pin)",
                     pins, pin);
}

}  // namespace feldrun
