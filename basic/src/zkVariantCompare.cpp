// Equality, logic and ordering of zkVariant: eight relations, each in a plain-operand, a
// variant-operand and a free form, all through three templates.
#include <functional>

#include "zkVariant.h"

namespace {

// Comparison rule: two integer values as signed 32-bit numbers (a byte zero-extended, a short
// sign-extended), every other pair as exact doubles (every value of the five types is exact
// there); no conversion table, no tolerance.
template <class Cmp>
struct Relation {
  template <class A, class C>
  static int apply(A a, C c) {
    if constexpr (std::is_integral_v<A> && std::is_integral_v<C>)
      return Cmp{}(static_cast<int32_t>(a), static_cast<int32_t>(c)) ? 1 : 0;
    else
      return Cmp{}(static_cast<double>(a), static_cast<double>(c)) ? 1 : 0;
  }
};

// Truth rule: a value is true when it is not zero in its own type.
template <class Connective>
struct Logic {
  template <class A, class C>
  static int apply(A a, C c) {
    return Connective{}(a != 0, c != 0) ? 1 : 0;
  }
};

using Eq = Relation<std::equal_to<>>;
using Ne = Relation<std::not_equal_to<>>;
using Lt = Relation<std::less<>>;
using Gt = Relation<std::greater<>>;
using Le = Relation<std::less_equal<>>;
using Ge = Relation<std::greater_equal<>>;
using And = Logic<std::logical_and<>>;
using Or = Logic<std::logical_or<>>;

// v op p: v's current value, array or scalar.
template <class Op, class P>
int relateVariantPlain(const zkVariant& v, const P& p) {
  return v.VisitValue([&](auto, auto x) { return Op::apply(x, zkv::plainValue(p)); });
}

// p op v: the same rule with the plain number on the left.
template <class Op, class P>
int relatePlainVariant(const P& p, const zkVariant& v) {
  return v.VisitValue([&](auto, auto y) { return Op::apply(zkv::plainValue(p), y); });
}

// v op w: v must be an array variant (tested first); w may be an array or a scalar variant.
template <class Op>
int relateVariants(const zkVariant& v, const zkVariant& w) {
  return v.VisitElement([&](auto, const auto& x) {
    return w.VisitValue([&](auto, auto y) { return Op::apply(x, y); });
  });
}

}  // namespace

#define RELATE_MEMBER(T, OP, Op) \
  int zkVariant::operator OP(const T& a) { return relateVariantPlain<Op>(*this, a); }
#define RELATE_FREE(T, OP, Op) \
  int operator OP(const T& a, zkVariant v) { return relatePlainVariant<Op>(a, v); }
#define RELATION(OP, Op)                                                                  \
  ZKVARIANT_NUMBERS(RELATE_MEMBER, OP, Op) ZKVARIANT_NUMBERS(RELATE_FREE, OP, Op)         \
  int zkVariant::operator OP(zkVariant a) { return relateVariants<Op>(*this, a); }

RELATION(==, Eq)
RELATION(!=, Ne)
RELATION(&&, And)
RELATION(||, Or)
RELATION(<, Lt)
RELATION(>, Gt)
RELATION(<=, Le)
RELATION(>=, Ge)
