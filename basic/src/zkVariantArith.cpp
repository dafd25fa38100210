// Arithmetic and compound assignment of zkVariant. Every operator is one line that hands its
// operands to one of five templates; the templates share the operations (Add .. Rem) and the rule
// tables below.
#include <cstdint>

#include "zkEx.h"
#include "zkVariant.h"

namespace {

using zkv::Kind;

[[noreturn]] void throwDivisionByZero() { throw new zkKnlEx("Ganzzahlige Division durch Null!"); }

// The five operations, on 64-bit integers (wide enough that no 32-bit operand pair overflows,
// INT32_MIN / -1 included; the caller keeps the low-order bits) and on doubles.
struct Add {
  static constexpr bool kIntegerOnly = false;
  static int64_t onInt(int64_t a, int64_t b) { return a + b; }
  static double onReal(double a, double b) { return a + b; }
};
struct Sub {
  static constexpr bool kIntegerOnly = false;
  static int64_t onInt(int64_t a, int64_t b) { return a - b; }
  static double onReal(double a, double b) { return a - b; }
};
struct Mul {
  static constexpr bool kIntegerOnly = false;
  static int64_t onInt(int64_t a, int64_t b) { return a * b; }
  static double onReal(double a, double b) { return a * b; }
};
struct Div {
  static constexpr bool kIntegerOnly = false;
  static int64_t onInt(int64_t a, int64_t b) {
    if (b == 0) throwDivisionByZero();
    return a / b;
  }
  static double onReal(double a, double b) { return a / b; }
};
struct Rem {
  static constexpr bool kIntegerOnly = true;
  static int64_t onInt(int64_t a, int64_t b) {
    if (b == 0) throwDivisionByZero();
    return a % b;
  }
};

template <class Op>
constexpr bool refuses(Kind k) {
  return Op::kIntegerOnly && zkv::isFloating(k);
}

constexpr int kKinds = 6;
constexpr int idx(Kind k) { return static_cast<int>(k); }

// Result kind of an arithmetic operator with a plain operand, by [left value][right value]:
// double beats float beats the integers; two integers give long only when the right value is a
// long, int otherwise.
constexpr Kind B = Kind::Byte, I = Kind::Int, L = Kind::Long, F = Kind::Float, D = Kind::Double;
constexpr Kind kPlainResult[kKinds][kKinds] = {
    //         byte short int long float double   (right value)
    /* byte   */ {I, I, I, L, F, D},
    /* short  */ {I, I, I, L, F, D},
    /* int    */ {I, I, I, L, F, D},
    /* long   */ {I, I, I, L, F, D},
    /* float  */ {F, F, F, F, F, D},
    /* double */ {D, D, D, D, D, D},
};
// Result kind of an arithmetic operator with a variant operand: the left variant's kind, a short
// computing as an int.
constexpr Kind kVariantResult[kKinds] = {B, I, I, L, F, D};

// Scalar variant of kind K holding x.
template <Kind K>
zkVariant makeScalar(zkv::Storage<K> x) {
  if constexpr (K == Kind::Long) return zkVariant(static_cast<long>(x));
  else return zkVariant(x);
}

// Combines two values whose kinds already are the result kind R's domain: integer kinds in
// 64-bit arithmetic keeping R's low-order bits, floating kinds in double precision, a float
// result rounded once.
template <class Op, Kind R, class A, class C>
zkVariant combine(A a, C c) {
  using T = zkv::Storage<R>;
  if constexpr (zkv::isFloating(R))
    return makeScalar<R>(zkv::convertTo<T>(Op::onReal(static_cast<double>(a), static_cast<double>(c))));
  else
    return makeScalar<R>(plat::wrapTo<T>(Op::onInt(static_cast<int64_t>(a), static_cast<int64_t>(c))));
}

// Plain-operand rule: left value of kind LK, right value of kind RK, both taken exactly.
template <class Op, Kind LK, Kind RK, class A, class C>
zkVariant arithPlain(A a, C c) {
  if constexpr (refuses<Op>(LK) || refuses<Op>(RK)) zkVariant::ThrowTypeError();
  else return combine<Op, kPlainResult[idx(LK)][idx(RK)]>(a, c);
}

template <class Op, class P>
zkVariant arithVariantPlain(const zkVariant& v, const P& p) {
  return v.VisitValue([&](auto k, auto x) -> zkVariant {
    return arithPlain<Op, decltype(k)::value, zkv::plainKind<P>()>(x, zkv::plainValue(p));
  });
}

template <class Op, class P>
zkVariant arithPlainVariant(const P& p, const zkVariant& v) {
  return v.VisitValue([&](auto k, auto x) -> zkVariant {
    return arithPlain<Op, zkv::plainKind<P>(), decltype(k)::value>(zkv::plainValue(p), x);
  });
}

// Variant-operand rule: the right value is converted to the left variant's kind first.
template <class Op>
zkVariant arithVariants(const zkVariant& v, const zkVariant& w) {
  return v.VisitValue([&](auto lk, auto x) -> zkVariant {
    constexpr Kind R = kVariantResult[idx(decltype(lk)::value)];
    if constexpr (refuses<Op>(R)) zkVariant::ThrowTypeError();
    else
      return w.VisitValue([&](auto rk, auto y) -> zkVariant {
        if constexpr (refuses<Op>(decltype(rk)::value)) zkVariant::ThrowTypeError();
        else return combine<Op, R>(x, zkv::convertTo<zkv::Storage<R>>(y));
      });
  });
}

// Where a compound operand comes from, as far as the divisor of a byte target depends on it.
// Variant codes 2 and 22 take part alike, and so do codes 1 and 21 (the short is sign-extended).
enum Origin { oByte, oPlainInt, oPlainLong, oVarShortOrInt, oVarLong, oFloating, kOrigins };

template <class P>
constexpr Origin plainOrigin() {
  constexpr Kind k = zkv::plainKind<P>();
  return k == Kind::Byte ? oByte : k == Kind::Int ? oPlainInt : k == Kind::Long ? oPlainLong : oFloating;
}
constexpr Origin variantOrigin(Kind k) {
  return k == Kind::Byte ? oByte : k == Kind::Long ? oVarLong : zkv::isFloating(k) ? oFloating : oVarShortOrInt;
}

// Divisor of a byte target in a quotient or remainder: the operand's full signed 32-bit value, or
// its low-order 8 bits (a floating operand truncated first). For a byte operand both are the
// same; entries for operands a form does not take are marked "-".
enum Divisor : uint8_t { Low8, Full };
enum Form { kMember, kFree };
constexpr Divisor kByteDivisor[2][2][kOrigins] = {
    //            byte  plain int  plain long  var 1/21  var 2/22  floating
    /* member */ {/* /= */ {Low8, Full, Low8, Low8, Low8, Low8},
                  /* %= */ {Low8, Full, Full, Low8, Low8, Low8 /* - */}},
    /* free   */ {/* /= */ {Low8, Full /* - */, Full /* - */, Full, Low8, Low8},
                  /* %= */ {Low8, Full /* - */, Full /* - */, Full, Low8, Low8 /* - */}},
};

template <class Op, Form Fm>
constexpr Divisor byteDivisor(Origin o) {
  if constexpr (std::is_same_v<Op, Div>) return kByteDivisor[Fm][0][o];
  else if constexpr (std::is_same_v<Op, Rem>) return kByteDivisor[Fm][1][o];
  else return Full;
}

// target := target Op x, computed and stored in the target's own type T.
template <class Op, class T, class X>
void compound(T& target, X x, Divisor byteDivisor) {
  if constexpr (std::is_floating_point_v<T>) {
    target = zkv::convertTo<T>(Op::onReal(static_cast<double>(target), static_cast<double>(x)));
  } else {
    int64_t operand = zkv::convertTo<int32_t>(x);
    if (std::is_same_v<T, BYTE> && byteDivisor == Low8) operand &= 0xFF;
    target = plat::wrapTo<T>(Op::onInt(target, operand));
  }
}

template <class Op, class P>
const zkVariant& compoundPlain(const zkVariant& v, const P& p) {
  v.VisitElement([&](auto tk, auto& e) {
    if constexpr (refuses<Op>(decltype(tk)::value)) zkVariant::ThrowTypeError();
    else compound<Op>(e, zkv::plainValue(p), byteDivisor<Op, kMember>(plainOrigin<P>()));
  });
  return v;
}

// Applies w's current value to target t; the target's code has been tested by the caller.
template <class Op, Form Fm, class T>
void compoundFromVariant(T& t, const zkVariant& w) {
  w.VisitValue([&](auto k, auto x) {
    constexpr Kind K = decltype(k)::value;
    if constexpr (refuses<Op>(K)) zkVariant::ThrowTypeError();
    else compound<Op>(t, x, byteDivisor<Op, Fm>(variantOrigin(K)));
  });
}

template <class Op>
const zkVariant& compoundVariant(const zkVariant& v, const zkVariant& w) {
  v.VisitElement([&](auto tk, auto& e) {
    if constexpr (refuses<Op>(decltype(tk)::value)) zkVariant::ThrowTypeError();
    else compoundFromVariant<Op, kMember>(e, w);
  });
  return v;
}

// A long variable computes as a 32-bit long and receives the 32-bit result.
template <class Op, class T>
const T& compoundOnVariable(T& target, const zkVariant& w) {
  auto t = zkv::plainValue(target);
  compoundFromVariant<Op, kFree>(t, w);
  target = t;
  return target;
}

}  // namespace

#define ARITH_MEMBER(T, OP, Op) \
  zkVariant zkVariant::operator OP(const T& a) { return arithVariantPlain<Op>(*this, a); }
#define ARITH_FREE(T, OP, Op) \
  zkVariant operator OP(const T& a, zkVariant v) { return arithPlainVariant<Op>(a, v); }
#define COMPOUND_MEMBER(T, OP, Op) \
  const zkVariant& zkVariant::operator OP(const T& a) { return compoundPlain<Op>(*this, a); }
#define COMPOUND_FREE(T, OP, Op) \
  const T& operator OP(T& target, zkVariant v) { return compoundOnVariable<Op>(target, v); }
#define FAMILY(EACH, OP, ASSIGN, Op)                                                           \
  ZKVARIANT_##EACH(ARITH_MEMBER, OP, Op) ZKVARIANT_##EACH(ARITH_FREE, OP, Op)                  \
  ZKVARIANT_##EACH(COMPOUND_MEMBER, ASSIGN, Op) ZKVARIANT_##EACH(COMPOUND_FREE, ASSIGN, Op)    \
  zkVariant zkVariant::operator OP(zkVariant a) { return arithVariants<Op>(*this, a); }        \
  const zkVariant& zkVariant::operator ASSIGN(zkVariant a) { return compoundVariant<Op>(*this, a); }

FAMILY(NUMBERS, +, +=, Add)
FAMILY(NUMBERS, -, -=, Sub)
FAMILY(NUMBERS, *, *=, Mul)
FAMILY(NUMBERS, /, /=, Div)
FAMILY(INTEGERS, %, %=, Rem)
