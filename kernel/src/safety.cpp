// Input checks across several input pins, the class-data check and the class range of an input.
#include <cstdarg>
#include <string>
#include <vector>

#include "kernel_state.h"
#include "pins.h"
#include "platform/numeric.h"
#include "zkNMessages.h"
#include "zkSafety.h"

using korvund::kernel;

namespace {

// The pins of a list ended by -1, the first given apart.
std::vector<LONG> pinList(LONG first, va_list rest) {
  std::vector<LONG> pins;
  for (LONG p = first; p != -1; p = va_arg(rest, LONG)) pins.push_back(p);
  return pins;
}

// "1." for one pin, "1. und 2. " for two, "1., 2. und 3. " for three, counted from 1.
std::string pinListText(const std::vector<LONG>& pins) {
  std::string text;
  for (size_t i = 0; i < pins.size(); ++i) {
    const std::string number = std::to_string(pins[i] + 1);
    if (i == 0)
      text += number + ".";
    else if (i + 1 < pins.size())
      text += ", " + number + ".";
    else
      text += " und " + number + ". ";
  }
  return text;
}

enum class Compare { MCount, MLength, Dimensions };

// Walks the listed pins and compares each with the first pin's reference; returns normally when
// they all agree, throws the comparison's text otherwise.
void comparePins(Compare what, const std::vector<LONG>& pins) {
  korvund::KernelState& k = kernel();
  if (pins.empty()) {
    const char* name = what == Compare::MCount    ? "zkCompareMCount"
                       : what == Compare::MLength ? "zkCompareMLength"
                                                  : "zkCompareMInfo";
    throw new zkKnlEx("%s(...) fehlgeschlagen; mindestens ein Pin muß angegeben werden", name);
  }
  const LONG savedPin = k.currentPin;
  zkDataStream& reference = korvund::inputStream(pins[0]);
  const UINT refCount = reference.Count();
  // Matrices live behind stable pointers, so the reference stays valid while the walk reads. A
  // first pin without matrices is compared as one empty matrix, and its stream stays empty.
  const zkDataObject noMatrix;
  const zkDataObject* refMatrix = what == Compare::MCount ? nullptr : refCount > 0 ? &reference[0] : &noMatrix;
  LONG failing = -1;
  for (LONG pin : pins) {
    k.currentPin = pin;
    zkDataStream& s = korvund::inputStream(pin);
    if (what == Compare::MCount) {
      if (s.Count() != refCount) failing = pin;
    } else {
      for (UINT m = 0; m < s.Count() && failing < 0; ++m) {
        if (what == Compare::Dimensions) k.currentMatrix = static_cast<int32_t>(m);
        const bool same = what == Compare::MLength ? s[m].Count() == refMatrix->Count() : s[m].CompareSize(*refMatrix);
        if (!same) failing = pin;
      }
    }
    if (failing >= 0) break;
  }
  if (failing < 0) {
    k.currentPin = savedPin;
    return;
  }
  k.currentPin = -1;
  const std::string list = pinListText(pins);
  switch (what) {
    case Compare::MCount:
      throw new zkKnlEx("Am %sInput-Pin muß die Elementanzahl identisch sein (Fehlgeschlagen am %d. Input-Pin).",
                        list.c_str(), failing + 1);
    case Compare::MLength:
      throw new zkKnlEx(
          "Am %sInput-Pin müssen alle Stichprobenelmente die gleiche Größe haben. (Fehlgeschlagen am %d. Input-Pin).",
          list.c_str(), failing + 1);
    case Compare::Dimensions:
      throw new zkKnlEx(
          "Am %sInput-Pin müssen alle Stichprobenelmente gleich dimensioniert sein. (Fehlgeschlagen am %d. Input-Pin)",
          list.c_str(), failing + 1);
  }
}

void checkList(Compare what, LONG first, va_list rest) {
  if (kernel().safety == 0) return;
  comparePins(what, pinList(first, rest));
}

// Least and greatest element over the current input pin's stream, or the unusable-class text.
void classRange(double& min, double& max) {
  const LONG pin = kernel().currentPin;
  zkDataStream& s = korvund::inputStream(pin);
  bool any = false;
  for (UINT m = 0; m < s.Count() && !any; ++m) any = s[m].Count() > 0;
  if (!any || !s.GetMinMax(min, max))
    throw new zkKnlEx("Die Klassenangaben am %d. Pin sind nicht verwertbar.", pin + 1);
}

}  // namespace

#define KORVUND_PIN_LIST_CHECK(Name, What) \
  void zkSafety::Name(LONG pin, ...) {     \
    va_list rest;                          \
    va_start(rest, pin);                   \
    try {                                  \
      checkList(What, pin, rest);          \
    } catch (...) {                        \
      va_end(rest);                        \
      throw;                               \
    }                                      \
    va_end(rest);                          \
  }
KORVUND_PIN_LIST_CHECK(zkCompareMCount, Compare::MCount)
KORVUND_PIN_LIST_CHECK(zkCompareMLength, Compare::MLength)
KORVUND_PIN_LIST_CHECK(zkCompareStreams, Compare::Dimensions)
KORVUND_PIN_LIST_CHECK(zkCompareMInfo, Compare::Dimensions)
#undef KORVUND_PIN_LIST_CHECK

void zkSafety::zkCheckClassData() {
  korvund::KernelState& k = kernel();
  if (k.safety == 0) return;
  const LONG pin = k.currentPin;
  k.currentMatrix = 0;
  const zkDataObject& m = korvund::currentInputMatrix();
  const UINT n = m.Count();
  if (n < 1) throw new zkKnlEx("Die Klassenangaben am %d. Pin sind nicht verwertbar.", pin + 1);
  if (n > 1) zkNMessages::zkSetWarning("Die am %d. Pin anliegenden Daten sind wahrscheinlich keine %s", pin + 1, "Klassendaten.");
  korvund::checkType(korvund::inputPin(pin).type);
  double min = 0, max = 0;
  if (!m.GetMinMax(min, max)) throw new zkKnlEx("Der angegebene Datentyp ist kein Standard \"zk-Typ\"!");
  if (min < 0) throw new zkProcEx("Das Klassenminimum am %d. Input-Pin ist außerhalb des gültigen Bereichs.", pin + 1);
  if (max < 0) throw new zkProcEx("Das Klassenmaximum am %d. Input-Pin außerhalb des gültigen Bereichs.", pin + 1);
}

LONG zkSafety::zkSafetyFn() { return kernel().safety; }

void zkClasses::zkGetClassMax(LONG* value) {
  double min = 0, max = 0;
  classRange(min, max);
  if (value != nullptr) *value = plat::truncTo<LONG>(max);
}

void zkClasses::zkGetClassMin(LONG* value) {
  double min = 0, max = 0;
  classRange(min, max);
  if (value != nullptr) *value = plat::truncTo<LONG>(min);
}

void zkClasses::zkSetClassMax(LONG) {}
void zkClasses::zkSetClassMin(LONG) {}
