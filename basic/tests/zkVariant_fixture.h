#pragma once
// Shared helpers of the zkVariant tests: an operand of any type code, and the check that a call
// throws a zkKnlEx with a given text.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "zkEx.h"
#include "zkVariant.h"

namespace zkvtest {

inline const char* const kTypeError = "Prozessor-Fehler: Der angegebene Datentyp ist kein Standard \"zk-Typ\"!";
inline const char* const kDivisionByZero = "Prozessor-Fehler: Ganzzahlige Division durch Null!";

// A variant of any type code holding x, its cursor at `cursor` (1 by default, so that a reader
// ignoring the cursor is caught): array codes 0 to 4 view a zeroed block of this object with x at
// the cursor; scalar codes 20 to 24 hold x (the cursor must not matter); any other code views the
// block with that code. Elements are written and read here with plain casts, independently of the
// variant's own conversions.
class Operand {
 public:
  explicit Operand(int32_t code, double x = 0, unsigned cursor = 1) : v(scalar(code, x)), code_(code) {
    if (code < zkVariant::ScalarBYTE || code > zkVariant::ScalarDOUBLE) {
      v.SetBlock(static_cast<zkType>(code), block_);
      set(cursor, x);
    }
    v[cursor];
  }
  Operand(const Operand&) = delete;
  Operand& operator=(const Operand&) = delete;

  void set(unsigned i, double x) {
    switch (code_) {
      case zkBYTE: reinterpret_cast<BYTE*>(block_)[i] = static_cast<BYTE>(x); break;
      case zkSHORT: reinterpret_cast<SHORT*>(block_)[i] = static_cast<SHORT>(x); break;
      case zkLONG: reinterpret_cast<LONG*>(block_)[i] = static_cast<LONG>(x); break;
      case zkFLOAT: reinterpret_cast<float*>(block_)[i] = static_cast<float>(x); break;
      case zkDOUBLE: reinterpret_cast<double*>(block_)[i] = x; break;
      default: break;
    }
  }
  double at(unsigned i) const {
    switch (code_) {
      case zkBYTE: return reinterpret_cast<const BYTE*>(block_)[i];
      case zkSHORT: return reinterpret_cast<const SHORT*>(block_)[i];
      case zkLONG: return reinterpret_cast<const LONG*>(block_)[i];
      case zkFLOAT: return reinterpret_cast<const float*>(block_)[i];
      case zkDOUBLE: return reinterpret_cast<const double*>(block_)[i];
      default: return 0;
    }
  }

  zkVariant v;

 private:
  static zkVariant scalar(int32_t code, double x) {
    switch (code) {
      case zkVariant::ScalarBYTE: return zkVariant(static_cast<unsigned char>(x));
      case zkVariant::ScalarINT: return zkVariant(static_cast<int>(x));
      case zkVariant::ScalarLONG: return zkVariant(static_cast<long>(x));
      case zkVariant::ScalarFLOAT: return zkVariant(static_cast<float>(x));
      case zkVariant::ScalarDOUBLE: return zkVariant(x);
      default: return zkVariant();
    }
  }

  int32_t code_;
  alignas(8) unsigned char block_[8 * 8] = {};
};

// Succeeds when f throws a zkKnlEx* whose text is `text` (deleting it), fails otherwise.
inline ::testing::AssertionResult Raises(const std::function<void()>& f, const char* text) {
  try {
    f();
  } catch (zkEx* e) {
    const std::string got = e ? e->GetInfoTxt() : "(null)";
    const bool kernelKind = dynamic_cast<zkKnlEx*>(e) != nullptr;
    delete e;
    if (kernelKind && got == text) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "threw \"" << got << "\"" << (kernelKind ? "" : " (not a zkKnlEx)");
  }
  return ::testing::AssertionFailure() << "threw nothing";
}

inline ::testing::AssertionResult RaisesTypeError(const std::function<void()>& f) { return Raises(f, kTypeError); }

// Calls f(T{}) for each plain operand type.
template <class F>
void ForEachNumberType(F&& f) {
  f(static_cast<unsigned char>(0));
  f(0);
  f(0L);
  f(0.0f);
  f(0.0);
}

}  // namespace zkvtest
