#pragma once
// zkVariant: the typed number handle through which processor code reads and writes single values
// of an element block of any element type, or holds one number itself.
//
// A variant has three fields and nothing else: a type code, a cursor and a 64-bit payload.
// - Array variant, type codes 0 to 4 (zkBYTE, zkSHORT, zkLONG, zkFLOAT, zkDOUBLE): the payload
//   points at an element block of that type and the cursor selects the current element (set with
//   operator[]). The variant does not know the block's length and never checks the cursor.
// - Scalar variant, codes 20 to 24 (ScalarBYTE .. ScalarDOUBLE): the payload holds one unsigned
//   byte, 32-bit int, 32-bit long, float or double. The constructors from a number and the
//   arithmetic operators make them.
// Every other code is invalid. An operation that meets a code it does not accept throws
//   new zkKnlEx("Der angegebene Datentyp ist kein Standard \"zk-Typ\"!")
// (text behind the prefix "Prozessor-Fehler: ") before anything is written. The catcher deletes it.
//
// The current value is the current element of an array variant or the number of a scalar variant.
// Every operation converts values by one table (zkv::convertTo below): integers narrow to their
// low-order bits, floating values truncate toward zero through 64 bits and then keep the low bits
// (NaN and magnitudes of 2^63 or more give 0), byte values are unsigned, short values signed,
// doubles narrow to the nearest float (an infinity when out of range). Nothing saturates.
//
// Copying a variant (copy construction, passing or returning by value) copies the three fields:
// the copy shares the block. Assigning one variant to another is no copy: it stores one value.
// The variant never owns its block; blocks that the allocating operations make are released by
// the caller with Free_zkVariant. One variant is used by one thread at a time (the cursor is
// state).
//
// int and long: both are 32-bit values here. The overloads taking C++ `long` stay distinct from
// the `int` ones so that callers' long arguments choose them; a long argument is first reduced to
// its low-order 32 bits, and every long result (the conversion to long, the free compound
// operators on a long variable) is a C++ long holding a signed 32-bit value.
//
// Integer division: a quotient or remainder whose divisor is 0 after conversion throws
//   new zkKnlEx("Ganzzahlige Division durch Null!")
// before anything is written; the smallest 32-bit value divided by -1 wraps to itself, and its
// remainder by -1 is 0.
#include <cmath>
#include <cstdint>
#include <iosfwd>
#include <limits>
#include <type_traits>

#include "Grundel.h"
#include "platform/numeric.h"

// Conversion and kind rules shared by the variant's inline access paths and its operator bodies.
namespace zkv {

// Kind of a value taking part in an operation. Int and Long are both signed 32-bit values; they
// differ only in the result kind of the arithmetic operators.
enum class Kind : uint8_t { Byte, Short, Int, Long, Float, Double };
template <Kind K>
using KindTag = std::integral_constant<Kind, K>;

constexpr bool isFloating(Kind k) { return k == Kind::Float || k == Kind::Double; }

// Storage of a value of each kind.
template <Kind K>
struct StorageOf;
template <> struct StorageOf<Kind::Byte> { using type = BYTE; };
template <> struct StorageOf<Kind::Short> { using type = SHORT; };
template <> struct StorageOf<Kind::Int> { using type = int32_t; };
template <> struct StorageOf<Kind::Long> { using type = int32_t; };
template <> struct StorageOf<Kind::Float> { using type = float; };
template <> struct StorageOf<Kind::Double> { using type = double; };
template <Kind K>
using Storage = typename StorageOf<K>::type;

// Kind of a plain operand type: unsigned char, int, long, float or double.
template <class P>
constexpr Kind plainKind() {
  if constexpr (std::is_same_v<P, unsigned char>) return Kind::Byte;
  else if constexpr (std::is_same_v<P, int>) return Kind::Int;
  else if constexpr (std::is_same_v<P, long>) return Kind::Long;
  else if constexpr (std::is_same_v<P, float>) return Kind::Float;
  else {
    static_assert(std::is_same_v<P, double>, "not an operand type of zkVariant");
    return Kind::Double;
  }
}

// A plain operand as a value of its kind: a long keeps its low-order 32 bits.
template <class P>
inline Storage<plainKind<P>()> plainValue(P x) {
  if constexpr (std::is_same_v<P, long>) return plat::wrapTo<int32_t>(x);
  else return x;
}

// Double to float, rounded to nearest; magnitudes that round beyond the largest float become an
// infinity of the same sign before the conversion, so that it is never out of range. Written as
// a select, which keeps store loops vectorisable.
inline float narrowToFloat(double x) {
  const double inRange = std::fabs(x) >= 0x1.ffffffp+127 ? std::copysign(std::numeric_limits<double>::infinity(), x) : x;
  return static_cast<float>(inRange);
}

// The one conversion table: value x of type From (BYTE, SHORT, int32_t, float or double) to To
// (the same types, or uint32_t for the conversion to unsigned int).
template <class To, class From>
inline To convertTo(From x) {
  if constexpr (std::is_same_v<To, From>) return x;
  else if constexpr (std::is_integral_v<To> && std::is_integral_v<From>) return plat::wrapTo<To>(x);
  else if constexpr (std::is_integral_v<To>) return plat::truncTo<To>(x);
  else if constexpr (std::is_same_v<To, float> && std::is_same_v<From, double>) return narrowToFloat(x);
  else return static_cast<To>(x);  // integer to float (rounds), anything to double (exact)
}

}  // namespace zkv

// Operand lists of the operator families: X(type, args...) for each plain operand type.
#define ZKVARIANT_NUMBERS(X, ...) \
  X(unsigned char, __VA_ARGS__) X(int, __VA_ARGS__) X(long, __VA_ARGS__) X(float, __VA_ARGS__) X(double, __VA_ARGS__)
#define ZKVARIANT_INTEGERS(X, ...) X(unsigned char, __VA_ARGS__) X(int, __VA_ARGS__) X(long, __VA_ARGS__)

class GRUNDEL_API zkVariant {
 public:
  // Scalar type codes.
  static constexpr int32_t ScalarBYTE = 20;
  static constexpr int32_t ScalarINT = 21;
  static constexpr int32_t ScalarLONG = 22;
  static constexpr int32_t ScalarFLOAT = 23;
  static constexpr int32_t ScalarDOUBLE = 24;

  // A variant that is not yet usable: its type code is invalid (every operation raises the type
  // error) until the kernel fills it (SetBlock) or ReSize/SetType gives it a block.
  zkVariant() = default;
  // Array variant of one, or of count, fresh elements of the type (not initialised), cursor 0.
  // The caller releases the block with Free_zkVariant. Type codes other than 0 to 4 raise the
  // type error.
  explicit zkVariant(const zkType& type);
  zkVariant(const unsigned int& count, const zkType& type);
  // Scalar variants of codes 20 (byte), 21 (int), 22 (long), 23 (float), 24 (double).
  zkVariant(const unsigned char& x) : type_(ScalarBYTE) { val_.b = x; }
  zkVariant(const int& x) : type_(ScalarINT) { val_.i = x; }
  zkVariant(const long& x) : type_(ScalarLONG) { val_.l = plat::wrapTo<int32_t>(x); }
  zkVariant(const float& x) : type_(ScalarFLOAT) { val_.f = x; }
  zkVariant(const double& x) : type_(ScalarDOUBLE) { val_.d = x; }
  zkVariant(const zkVariant&) = default;
  ~zkVariant() = default;

  // Makes the variant an array variant of count fresh elements of the type (or of its own type
  // code, which must then be 0 to 4), cursor 0. Nothing of the old block is copied or released.
  // The cursor is 0 even when the type error is raised; type code and payload are then unchanged.
  void ReSize(const unsigned int& count, const zkType& type);
  void ReSize(const unsigned int& count);
  // The same with one element.
  void SetType(const zkType& type);

  // Selects element index as the current element and returns the variant itself.
  zkVariant& operator[](const unsigned int& index) {
    cursor_ = index;
    return *this;
  }

  // --- Fields, for the kernel that binds a variant to a matrix buffer --------------------------
  int32_t GetType() const { return type_; }
  unsigned int GetCursor() const { return cursor_; }
  // The element block of an array variant (meaningless for a scalar variant).
  void* GetBlock() const { return val_.block; }
  // Sets type code and block; the cursor is not touched. The block stays owned by the caller.
  void SetBlock(const zkType& type, void* block) {
    type_ = type;
    val_.block = block;
  }

  // --- Typed access -------------------------------------------------------------------------
  // Calls f(zkv::KindTag<K>{}, element&) with the current element of an array variant and returns
  // its result; any other code raises the type error. The element lives in the block, so a const
  // variant gives it too. One switch on the type code.
  template <class F>
  decltype(auto) VisitElement(F&& f) const {
    using zkv::Kind;
    using zkv::KindTag;
    switch (type_) {
      case zkBYTE: return f(KindTag<Kind::Byte>{}, Element<BYTE>());
      case zkSHORT: return f(KindTag<Kind::Short>{}, Element<SHORT>());
      case zkLONG: return f(KindTag<Kind::Long>{}, Element<int32_t>());
      case zkFLOAT: return f(KindTag<Kind::Float>{}, Element<float>());
      case zkDOUBLE: return f(KindTag<Kind::Double>{}, Element<double>());
      default: ThrowTypeError();
    }
  }
  // Calls f(zkv::KindTag<K>{}, value) with the current value, the element of an array variant or
  // the number of a scalar variant, and returns its result; any other code raises the type error.
  template <class F>
  decltype(auto) VisitValue(F&& f) const {
    using zkv::Kind;
    using zkv::KindTag;
    switch (type_) {
      case ScalarBYTE: return f(KindTag<Kind::Byte>{}, val_.b);
      case ScalarINT: return f(KindTag<Kind::Int>{}, val_.i);
      case ScalarLONG: return f(KindTag<Kind::Long>{}, val_.l);
      case ScalarFLOAT: return f(KindTag<Kind::Float>{}, val_.f);
      case ScalarDOUBLE: return f(KindTag<Kind::Double>{}, val_.d);
      default: return VisitElement([&f](auto k, auto x) { return f(k, x); });
    }
  }

  // Throws the type error (a new zkKnlEx with the text above).
  [[noreturn]] static void ThrowTypeError();

  // --- Assignment and conversions -------------------------------------------------------------
  // Stores the number, converted to the element type, into the current element. Array variants
  // only. Returns the variant.
  const zkVariant& operator=(const unsigned char& x) { return Store(x); }
  const zkVariant& operator=(const int& x) { return Store(x); }
  const zkVariant& operator=(const long& x) { return Store(zkv::plainValue(x)); }
  const zkVariant& operator=(const float& x) { return Store(x); }
  const zkVariant& operator=(const double& x) { return Store(x); }
  // Stores other's current value (its element at its own cursor, or its number) into this
  // variant's current element. Copies one value, never the fields. This variant must be an array
  // variant; other may be an array or a scalar variant.
  const zkVariant& operator=(zkVariant other) {
    VisitElement([&](auto, auto& e) {
      using T = std::remove_reference_t<decltype(e)>;
      e = other.VisitValue([](auto, auto x) { return zkv::convertTo<T>(x); });
    });
    return *this;
  }

  // The current value converted to the named type (array and scalar variants).
  operator unsigned int() const { return ValueAs<uint32_t>(); }
  operator unsigned char() const { return ValueAs<BYTE>(); }
  operator int() const { return ValueAs<int32_t>(); }
  operator short int() const { return ValueAs<SHORT>(); }
  operator long int() const { return ValueAs<int32_t>(); }
  operator float() const { return ValueAs<float>(); }
  operator double() const { return ValueAs<double>(); }

  // Adds or subtracts 1 in the element's own type (integers wrap; floats in single precision).
  // Array variants only. The argument is ignored; the variant is returned after the change.
  const zkVariant& operator++(int) { return Step(1); }
  const zkVariant& operator--(int) { return Step(-1); }

  // --- Arithmetic: a new scalar variant; no operand changes -----------------------------------
  // With a plain right operand the result kind is double if either value is a double, else float
  // if either is a float, else long if the right value is a long, else int; float results are
  // computed in double and rounded once. With a variant right operand the result has the left
  // variant's kind (byte 0/20, int 1/21, long 2/22, float 3/23, double 4/24) and the right value
  // is first converted to it. Remainders take integer values only (codes 0, 1, 2, 20, 21, 22).
#define ZKVARIANT_MEMBER_OP(T, R, OP) R operator OP(const T& a);
#define ZKVARIANT_MEMBERS(R, OP) ZKVARIANT_NUMBERS(ZKVARIANT_MEMBER_OP, R, OP) R operator OP(zkVariant a);
#define ZKVARIANT_INT_MEMBERS(R, OP) ZKVARIANT_INTEGERS(ZKVARIANT_MEMBER_OP, R, OP) R operator OP(zkVariant a);
  ZKVARIANT_MEMBERS(zkVariant, +)
  ZKVARIANT_MEMBERS(zkVariant, -)
  ZKVARIANT_MEMBERS(zkVariant, *)
  ZKVARIANT_MEMBERS(zkVariant, /)
  ZKVARIANT_INT_MEMBERS(zkVariant, %)

  // --- Compound assignment on the current element: array variants only ------------------------
  // The operand is converted by the table to the target: a byte target computes modulo 256, a
  // short or long target in wrapping 32-bit arithmetic (a short keeps the low 16 bits), floats in
  // double precision rounded once. A byte target divides by the operand's full 32-bit value for
  // an int operand (/= and %=) and a long operand (%= only), otherwise by its low-order 8 bits
  // (floating operands truncated first). %= takes byte, short and long targets and integer
  // operands only. Returns the variant.
  ZKVARIANT_MEMBERS(const zkVariant&, +=)
  ZKVARIANT_MEMBERS(const zkVariant&, -=)
  ZKVARIANT_MEMBERS(const zkVariant&, *=)
  ZKVARIANT_MEMBERS(const zkVariant&, /=)
  ZKVARIANT_INT_MEMBERS(const zkVariant&, %=)

  // --- Equality, logic and ordering: int 1 or 0 -----------------------------------------------
  // Two integer values compare as signed 32-bit numbers (bytes unsigned), any other pair as exact
  // doubles; NaN is unequal to everything and unordered. && and || test each value against zero
  // in its own type (a NaN counts as non-zero, -0.0 as zero). With a plain operand the variant
  // may be an array or a scalar variant; with a variant operand the left one must be an array
  // variant (tested first) and the right one may be either.
  ZKVARIANT_MEMBERS(int, ==)
  ZKVARIANT_MEMBERS(int, !=)
  ZKVARIANT_MEMBERS(int, &&)
  ZKVARIANT_MEMBERS(int, ||)
  ZKVARIANT_MEMBERS(int, <)
  ZKVARIANT_MEMBERS(int, >)
  ZKVARIANT_MEMBERS(int, <=)
  ZKVARIANT_MEMBERS(int, >=)
#undef ZKVARIANT_INT_MEMBERS
#undef ZKVARIANT_MEMBERS
#undef ZKVARIANT_MEMBER_OP

 private:
  template <class T>
  T& Element() const {
    return static_cast<T*>(val_.block)[cursor_];
  }
  template <class X>
  const zkVariant& Store(X x) {
    VisitElement([x](auto, auto& e) { e = zkv::convertTo<std::remove_reference_t<decltype(e)>>(x); });
    return *this;
  }
  template <class To>
  To ValueAs() const {
    return VisitValue([](auto, auto x) { return zkv::convertTo<To>(x); });
  }
  const zkVariant& Step(int delta) {
    VisitElement([delta](auto, auto& e) {
      using T = std::remove_reference_t<decltype(e)>;
      if constexpr (std::is_integral_v<T>) e = plat::wrapTo<T>(int64_t{e} + delta);
      else e = e + static_cast<T>(delta);
    });
    return *this;
  }

  // An invalid code until the variant is filled: every operation refuses it with the type error.
  int32_t type_ = -1;
  uint32_t cursor_ = 0;
  union Payload {
    void* block;
    BYTE b;
    int32_t i;
    int32_t l;
    float f;
    double d;
  } val_{nullptr};
};
static_assert(sizeof(zkVariant) == 16, "type code, cursor and a 64-bit payload");

// --- Free forms: a plain number on the left, a variant on the right --------------------------
// Arithmetic: the left number is the left side of the operation; result kinds as for the member
// forms with a plain operand (long when the variant is a long).
// Compound assignment on a plain variable: an unsigned char variable computes as a byte target
// and divides by the full value of a variant of code 1 or 21, else by the low-order 8 bits;
// int and long variables as long targets; float and double in double precision.
// Equality, logic and ordering: the number against the variant's current value, by the same rules
// as the member forms, so that a op v always agrees with the mirrored member form.
#define ZKVARIANT_FREE_OP(T, R, OP) GRUNDEL_API R operator OP(const T& a, zkVariant v);
#define ZKVARIANT_FREE_ASSIGN(T, OP) GRUNDEL_API const T& operator OP(T& target, zkVariant v);
ZKVARIANT_NUMBERS(ZKVARIANT_FREE_OP, zkVariant, +)
ZKVARIANT_NUMBERS(ZKVARIANT_FREE_OP, zkVariant, -)
ZKVARIANT_NUMBERS(ZKVARIANT_FREE_OP, zkVariant, *)
ZKVARIANT_NUMBERS(ZKVARIANT_FREE_OP, zkVariant, /)
ZKVARIANT_INTEGERS(ZKVARIANT_FREE_OP, zkVariant, %)
ZKVARIANT_NUMBERS(ZKVARIANT_FREE_ASSIGN, +=)
ZKVARIANT_NUMBERS(ZKVARIANT_FREE_ASSIGN, -=)
ZKVARIANT_NUMBERS(ZKVARIANT_FREE_ASSIGN, *=)
ZKVARIANT_NUMBERS(ZKVARIANT_FREE_ASSIGN, /=)
ZKVARIANT_INTEGERS(ZKVARIANT_FREE_ASSIGN, %=)
ZKVARIANT_NUMBERS(ZKVARIANT_FREE_OP, int, ==)
ZKVARIANT_NUMBERS(ZKVARIANT_FREE_OP, int, !=)
ZKVARIANT_NUMBERS(ZKVARIANT_FREE_OP, int, &&)
ZKVARIANT_NUMBERS(ZKVARIANT_FREE_OP, int, ||)
ZKVARIANT_NUMBERS(ZKVARIANT_FREE_OP, int, <)
ZKVARIANT_NUMBERS(ZKVARIANT_FREE_OP, int, >)
ZKVARIANT_NUMBERS(ZKVARIANT_FREE_OP, int, <=)
ZKVARIANT_NUMBERS(ZKVARIANT_FREE_OP, int, >=)
#undef ZKVARIANT_FREE_ASSIGN
#undef ZKVARIANT_FREE_OP

// Writes the current element with the stream's formatted insertion for its type (a byte element
// as the one character of that code). Array variants only.
GRUNDEL_API std::ostream& operator<<(std::ostream& os, const zkVariant& v);
// Reads the current element with the stream's formatted extraction for its type (a byte element
// takes one character and stores its code). Array variants only; the fields stay unchanged.
GRUNDEL_API std::istream& operator>>(std::istream& is, const zkVariant& v);

// Makes count array variants of length fresh elements each (cursor 0), as one array that the
// caller releases with delete[] after releasing each member's block with Free_zkVariant. Returns
// null, raising nothing, for a type code other than 0 to 4; an empty array for count 0.
GRUNDEL_API zkVariant* Alloc_zkVariant(unsigned int count, unsigned int length, zkType type);
// Releases the block of an array variant and clears its block pointer (so that a second release
// is harmless); does nothing for a scalar variant; raises the type error for any other code.
GRUNDEL_API void Free_zkVariant(zkVariant& v);
