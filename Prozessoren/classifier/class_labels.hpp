#pragma once
// The class-label stream of the classifiers: one one-element vector per sample, object i
// belonging to feature object i, holding the class number 1 .. class maximum, or 0 for a
// rejected sample ("MinError Class." also writes -1 and -2). Only element 0 of a class object
// is read.
#include <cmath>
#include <type_traits>
#include <vector>

#include "zkConvert.h"
#include "zkEx.h"
#include "zkInterface.h"
#include "zkOutputRange.h"

namespace classifier {

// "Die Klassenangaben sind nicht verwertbar.": a label outside the classes a trainer knows, or a
// class object without a label.
inline constexpr const char* kUnusableClasses = "Die Klassenangaben sind nicht verwertbar.";

// The kernel's checks of a trainer's inputs, features on input 1 and their classes on input 2:
// as many class objects as feature objects, feature vectors of one length, class vectors of one
// length, and usable class data in the first class object (input 2 stays selected). They act
// only while the host's input checks are on, and fail with the kernel's texts.
inline void checkTrainingInputs() {
  zkSafety::zkCompareMCount(0, 1, -1);
  zkSafety::zkCompareMLength(0, -1);
  zkSafety::zkCompareMLength(1, -1);
  zkInterface::zkSetPin(1);
  zkSafety::zkCheckClassData();
}

// The largest class number of the processors that keep an array per class ("PNN (R)", the class
// distances of "RNN (R)", the means of "EAK (L)"), and their refusal of a label above it: the
// arrays are sized by the largest label, so a label is checked before it becomes a size or an
// index.
inline constexpr LONG kClassLimit = 65536;
inline constexpr const char* kClassAboveLimit =
    "Die Klassennummern der gespeicherten Stichproben dürfen 65536 nicht überschreiten.";

// The class of a stored label for those recalls: the label truncated toward zero when it lies
// in 1 .. kClassLimit, 0 (no class) when it is below 1 or not a number; a label above the limit
// ends the call with kClassAboveLimit.
template <class T>
LONG limitedClassNumber(T label) {
  const double value = static_cast<double>(label);
  if (!(value >= 1)) return 0;
  if (value >= kClassLimit + 1.0) throw new zkProcEx(kClassAboveLimit);
  return static_cast<LONG>(value);
}

// The class number of a label: truncated toward zero (2.7 is class 2), a LONG as it is, a BYTE
// 0 .. 255. A floating label that names no 32-bit number, NaN, an infinity or a value beyond the
// LONG range, is no class, 0, as the label of a rejected sample is: its low 32 bits made it
// another class (4294967297 class 1, 6e9 class 1705032704).
template <class T>
inline LONG classNumber(T label) {
  if constexpr (std::is_floating_point_v<T>)
    if (!zk::holdsValue<LONG>(static_cast<double>(label))) return 0;
  return zk::convert<LONG>(label);
}

// Where the recalls that write a stored label as it is ("kNN (R)" with one neighbour, "RNN (R)")
// have a rule for the label's store into an integer class output: truncated toward zero, with its
// low bits kept (300 as the BYTE 44), for every label within the 64-bit range, where zk::convert
// keeps them ("kNN (R)"), or only for a label within the LONG range ("RNN (R)", whose rule leaves
// a label beyond it open).
enum class LabelBits { Within64, WithinLong };

// The refusal, before the first class object, of a stored label whose store into the class
// output (output pin 1, "Klassen") no rule gives: for an integer output an infinity or a label
// beyond the range of `bits`, for a float output a finite label beyond the float range, which
// would become an infinity. The labels that have a rule are written through a
// zk::WrappingStore, which warns of the first one the output's type does not hold. A NaN label,
// written as 0 (no class) or NaN, passes, and so does every label into a double output.
template <class TK, class TL>
void refuseLabelsWithoutStore(const std::vector<TL>& labels, LabelBits bits) {
  for (const TL label : labels) {
    const double value = static_cast<double>(label);
    bool ruled = true;
    if constexpr (std::is_integral_v<TK>)
      ruled = bits == LabelBits::WithinLong ? zk::holdsValue<LONG>(value) : zk::holdsValue<int64_t>(value);
    else if constexpr (std::is_same_v<TK, float>)
      ruled = std::isinf(value) || zk::holdsValue<float>(value);
    if (!ruled && !std::isnan(value)) throw new zkProcEx("%s", zk::unheldText(value, 1, "Klassen").c_str());
  }
}

// The record of an output object of n elements in one row (x n, y 1, planes 1), without name or
// user data: a class object for n = 1.
inline zkMInfo rowRecord(LONG n) {
  zkMInfo record;
  record.x = n;
  record.y = 1;
  record.planes = 1;
  return record;
}

// Writes the objects of a class-label stream of element type TK on output pin 0 (or, with a
// length above 1, objects of one column of that many rows, such as per-class scores).
template <class TK>
class ClassLabelStream {
 public:
  explicit ClassLabelStream(LONG length = 1) {
    record_.x = 1;
    record_.y = length;
    record_.planes = 1;
    record_.size = length;
  }

  // Object `index` of output pin 0: one element holding `value`, named and with the user data of
  // object `index` of input pin 0, the feature object it classifies (which must exist). Leaves
  // pin 0 and matrix `index` selected.
  void write(LONG index, TK value) { object(index)[0] = value; }

  // The element buffer of object `index` of output pin 0, named as write() names it, for the
  // caller to fill; a length below 1 passes the kernel's sizing refusal on.
  TK* object(LONG index) {
    zkInterface::zkSetPin(0);
    zkInterface::zkSetMatrix(index);
    zkMInfo feature;
    zkInfo::zkGetMInfo(&feature);
    feature.CopyName(&record_);
    feature.CopyUserDef(&record_);
    return zkInterface::zkGetOView<TK>(&record_).data;
  }

 private:
  zkMInfo record_;
};

}  // namespace classifier
