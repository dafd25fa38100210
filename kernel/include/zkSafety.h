#pragma once
// Input checks of processors that combine several inputs object by object or expect class
// numbers, and the range of class numbers on an input.
//
// The checks work only while the input checks are switched on (vbSafetyOnOff; on after
// vbVarNull) and return at once otherwise. A pin list is a list of input pin numbers from 0 ended
// by -1: zkSafety::zkCompareMCount(0, 1, -1). Failures are thrown as zkKnlEx (zkProcEx for the
// class range) with these texts; <list> names every listed pin counted from 1 ("1." for one pin,
// "1. und 2. " for two, "1., 2. und 3. " for three) and <n> is the failing pin counted from 1:
//   zkCompareMCount   "Am <list>Input-Pin muß die Elementanzahl identisch sein (Fehlgeschlagen
//                     am <n>. Input-Pin)."
//   zkCompareMLength  "Am <list>Input-Pin müssen alle Stichprobenelmente die gleiche Größe haben.
//                     (Fehlgeschlagen am <n>. Input-Pin)."
//   zkCompareStreams, zkCompareMInfo
//                     "Am <list>Input-Pin müssen alle Stichprobenelmente gleich dimensioniert
//                     sein. (Fehlgeschlagen am <n>. Input-Pin)"
//   no pin listed     "zkCompareMCount(...) fehlgeschlagen; mindestens ein Pin muß angegeben
//                     werden" (zkCompareMLength(...), and zkCompareMInfo(...) for both
//                     zkCompareStreams and zkCompareMInfo)
// After a failure the current pin is -1; the stream comparisons leave the current matrix where
// the walk stopped. After success the current pin is restored.
#include "Korvund.h"

class KORVUND_API zkSafety {
 public:
  // Every listed pin carries as many matrices as the first.
  static void zkCompareMCount(LONG pin, ...);
  // Every matrix on every listed pin has as many elements as matrix 0 of the first pin.
  static void zkCompareMLength(LONG pin, ...);
  // Every matrix on every listed pin has the dimensions of matrix 0 of the first pin.
  static void zkCompareStreams(LONG pin, ...);
  static void zkCompareMInfo(LONG pin, ...);
  // The current input pin carries usable class numbers in its matrix 0 (the current matrix
  // becomes 0): at least one element ("Die Klassenangaben am <n>. Pin sind nicht verwertbar."),
  // a numeric type, no value below 0 (zkProcEx "Das Klassenminimum am <n>. Input-Pin ist
  // außerhalb des gültigen Bereichs."). More than one element adds the warning "Die am <n>. Pin
  // anliegenden Daten sind wahrscheinlich keine Klassendaten." and goes on.
  static void zkCheckClassData();
  // The input-check switch: non-zero when on.
  static LONG zkSafetyFn();
};

class KORVUND_API zkClasses {
 public:
  // The greatest / least element over all matrices of the current input pin's stream, truncated
  // toward zero. A stream without elements or of a non-numeric type throws zkKnlEx
  // "Die Klassenangaben am <n>. Pin sind nicht verwertbar." and leaves *value as it was.
  static void zkGetClassMax(LONG* value);
  static void zkGetClassMin(LONG* value);
  // Kept for old callers: do nothing.
  static void zkSetClassMax(LONG value);
  static void zkSetClassMin(LONG value);
};
