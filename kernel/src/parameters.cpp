// Parameters: the static Parameter operations on the arrays handed over, the parameter entries
// of the programs, and the self-contained zkParam list.
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>

#include "KorvundEntry.h"
#include "SafeArray.h"
#include "kernel_state.h"
#include "owned_list.h"
#include "platform/numeric.h"
#include "zkParameter.h"

using korvund::kernel;

namespace {

constexpr char kReadFailed[] = "Parameter konnten nicht gelesen werden.";
constexpr char kWrongType[] = "Parameter konnten nicht gelesen werden (Falscher Datentyp).";
constexpr char kStoreFailed[] = "Parameter konnten nicht ordnungsgemäß gesetzt werden.";

[[noreturn]] void fail(const char* text) { throw new zkKnlEx("%s", text); }

ParameterArrays& arrays() { return kernel().params; }

// Element i of a one-dimensional array of T-sized elements; null when the array is missing, of
// another element size, or shorter.
template <class T>
T* slot(SAFEARRAY* a, LONG i) {
  if (a == nullptr || a->cDims != 1 || a->cbElements != sizeof(T) || a->pvData == nullptr || i < 0 ||
      static_cast<uint32_t>(i) >= SafeArrayElementCount(a))
    return nullptr;
  return static_cast<T*>(a->pvData) + i;
}

template <class T>
T& slotOr(SAFEARRAY* a, LONG i, const char* failure) {
  T* s = slot<T>(a, i);
  if (s == nullptr) fail(failure);
  return *s;
}

int32_t typeCode(LONG i, const char* failure) { return slotOr<int32_t>(arrays().Types, i, failure); }

// The type code, automation type and value field of each typed access.
template <class T>
struct Access;
template <> struct Access<BYTE> { static constexpr int32_t code = zkBYTE; static constexpr VARTYPE vt = VT_UI1; };
template <> struct Access<SHORT> { static constexpr int32_t code = zkSHORT; static constexpr VARTYPE vt = VT_I2; };
template <> struct Access<int> { static constexpr int32_t code = zkLONG; static constexpr VARTYPE vt = VT_I4; };
template <> struct Access<unsigned int> { static constexpr int32_t code = zkLONG; static constexpr VARTYPE vt = VT_I4; };
template <> struct Access<long> { static constexpr int32_t code = zkLONG; static constexpr VARTYPE vt = VT_I4; };
template <> struct Access<float> { static constexpr int32_t code = zkFLOAT; static constexpr VARTYPE vt = VT_R4; };
template <> struct Access<double> { static constexpr int32_t code = zkDOUBLE; static constexpr VARTYPE vt = VT_R8; };

// The value as stored: the leading bytes of the value word, without conversion. A long is the
// stored 32-bit value.
template <class T>
void readTyped(LONG i, T* value) {
  if (typeCode(i, kReadFailed) != Access<T>::code) fail(kWrongType);
  const VARIANT& v = slotOr<VARIANT>(arrays().Values, i, kReadFailed);
  if (value == nullptr) fail(kReadFailed);
  if constexpr (std::is_same_v<T, long>) {
    *value = v.lVal;
  } else {
    std::memcpy(value, &v.lVal, sizeof(T));
  }
}

template <class T>
void readRanged(LONG i, T* value, T def, T min, T max) {
  readTyped(i, value);
  // Outside the range, or no number at all (a NaN from a workspace passes both comparisons), the
  // caller's default stands in.
  if (!(*value >= min && *value <= max)) *value = def;
}

void storeValue(LONG i, const VARIANT& value) {
  VARIANT& target = slotOr<VARIANT>(arrays().Values, i, kStoreFailed);
  if (FAILED(VariantCopy(&target, &value))) fail(kStoreFailed);
}

// The value in a VARIANT of its access's type, the rest of the value word 0.
template <class T>
VARIANT variantOf(T value) {
  VARIANT v;
  VariantInit(&v);
  v.vt = Access<T>::vt;
  v.ullVal = 0;
  if constexpr (std::is_same_v<T, long>)
    v.lVal = plat::wrapTo<int32_t>(value);
  else
    std::memcpy(&v.lVal, &value, sizeof(T));
  return v;
}

template <class T>
void storeTyped(LONG i, T value) {
  if (typeCode(i, kStoreFailed) != Access<T>::code) fail(kStoreFailed);
  storeValue(i, variantOf(value));
}

// The number a VARIANT holds, by value or by reference: integers exactly, floating values as
// double, a currency (its integer scaled by 10000) and a date (its day number) as the double they
// stand for, empty as 0, a boolean as 0 or -1.
struct Number {
  bool floating = false;
  int64_t integer = 0;
  double real = 0;
};

std::optional<Number> numberOf(const VARIANT& v, bool followReference = true) {
  if ((v.vt & VT_ARRAY) != 0) return std::nullopt;
  const bool reference = (v.vt & VT_BYREF) != 0;
  const VARTYPE type = v.vt & VT_TYPEMASK;
  if (reference && (v.byref == nullptr || !followReference)) return std::nullopt;
  if (reference && type == VT_VARIANT) return numberOf(*v.pvarVal, false);
  const void* word = reference ? v.byref : static_cast<const void*>(&v.llVal);
  const auto integer = [&](auto x) -> std::optional<Number> {
    std::memcpy(&x, word, sizeof x);
    return Number{false, static_cast<int64_t>(x), 0};
  };
  const auto real = [&](auto x) -> std::optional<Number> {
    std::memcpy(&x, word, sizeof x);
    return Number{true, 0, static_cast<double>(x)};
  };
  switch (type) {
    case VT_EMPTY:
      if (reference) return std::nullopt;
      return Number{};
    case VT_UI1: return integer(uint8_t{});
    case VT_I1: return integer(int8_t{});
    case VT_I2:
    case VT_BOOL: return integer(int16_t{});
    case VT_UI2: return integer(uint16_t{});
    case VT_I4:
    case VT_INT: return integer(int32_t{});
    case VT_UI4:
    case VT_UINT: return integer(uint32_t{});
    case VT_I8: return integer(int64_t{});
    case VT_R4: return real(float{});
    case VT_R8:
    case VT_DATE: return real(double{});
    case VT_CY: {
      int64_t scaled = 0;
      std::memcpy(&scaled, word, sizeof scaled);
      return Number{true, 0, static_cast<double>(scaled) / 10000.0};
    }
    default: return std::nullopt;
  }
}

// The number as a T, as the automation run time converts: a floating value to an integer rounds
// to the nearest, halves to even; nothing converts that lies outside T's range (NaN and the
// infinities for integers; for a single, a finite double that would round to infinity). A
// floating parameter takes every value of its type, NaN and the infinities included, as its typed
// store and the arrays a program hands over do: what a parameter may hold is checked where it
// is used, by the processor that reads it.
template <class T>
std::optional<T> convertNumber(const Number& n) {
  if constexpr (std::is_floating_point_v<T>) {
    if (!n.floating) return static_cast<T>(n.integer);
    if constexpr (std::is_same_v<T, float>)
      if (plat::singleOverflows(n.real)) return std::nullopt;
    return static_cast<T>(n.real);
  } else {
    constexpr auto low = std::numeric_limits<T>::min();
    constexpr auto high = std::numeric_limits<T>::max();
    if (n.floating) {
      const double r = plat::roundHalfEven(n.real);
      if (!(r >= static_cast<double>(low) && r <= static_cast<double>(high))) return std::nullopt;
      return static_cast<T>(r);
    }
    if (n.integer < low || n.integer > high) return std::nullopt;
    return static_cast<T>(n.integer);
  }
}

// Parameter i of a numeric type code takes value converted to that type.
template <class T>
void storeConverted(LONG i, const VARIANT& value) {
  const std::optional<Number> n = numberOf(value);
  const std::optional<T> converted = n ? convertNumber<T>(*n) : std::nullopt;
  if (!converted) fail(kStoreFailed);
  storeValue(i, variantOf(*converted));
}

// The text array of text parameter i, replaced by one holding text.
void storeText(LONG i, const char* text) {
  if (typeCode(i, kStoreFailed) != zkSTRING) fail(kStoreFailed);
  SAFEARRAY*& target = slotOr<SAFEARRAY*>(arrays().Texts, i, kStoreFailed);
  SAFEARRAY* fresh = nullptr;
  if (zkString::CharToSa(text != nullptr ? text : "", &fresh, 0) == 0) fail(kStoreFailed);
  SafeArray::Destroy(target);
  target = fresh;
}

// The text of text parameter i inside its text array; the text must end within the array.
char* readText(LONG i) {
  if (typeCode(i, kReadFailed) != zkSTRING) fail(kWrongType);
  SAFEARRAY* text = slotOr<SAFEARRAY*>(arrays().Texts, i, kReadFailed);
  static char empty[1] = "";
  if (text == nullptr) return empty;
  char* data = static_cast<char*>(text->pvData);
  if (text->cDims != 1 || text->cbElements != 1 || data == nullptr ||
      std::memchr(data, '\0', SafeArrayElementCount(text)) == nullptr)
    fail(kReadFailed);
  return data;
}

// Re-dimensions the array to n elements, or creates it by `create` when absent.
template <class Create>
void sizeArray(SAFEARRAY*& a, LONG n, Create create) {
  if (a == nullptr)
    create(&a);
  else
    SafeArray::ReDim(&a, static_cast<unsigned>(n));
}

}  // namespace

// --- Parameter -----------------------------------------------------------------------------

bool Parameter::zkExistPar() { return arrays().Types != nullptr; }

LONG Parameter::zkGetPCount() {
  SAFEARRAY* types = arrays().Types;
  if (types == nullptr) fail("Es sind keine Parameter vorhanden.");
  return static_cast<LONG>(SafeArrayElementCount(types));
}

void Parameter::zkSetPCount(LONG n) {
  if (n < 0) fail(kStoreFailed);
  ParameterArrays& a = arrays();
  const auto count = static_cast<unsigned>(n);
  // Text arrays in slots that go would be lost to everyone.
  for (LONG i = n; slot<SAFEARRAY*>(a.Texts, i) != nullptr; ++i) {
    SafeArray::Destroy(*slot<SAFEARRAY*>(a.Texts, i));
    *slot<SAFEARRAY*>(a.Texts, i) = nullptr;
  }
  sizeArray(a.Types, n, [&](SAFEARRAY** p) { SafeArray::Create(p, count, zkLONG); });
  sizeArray(a.Values, n, [&](SAFEARRAY** p) { SafeArray::Create(p, count, zkVARIANT); });
  // Slots of references, with no element type, so that destroying the array never treats them
  // as strings.
  sizeArray(a.Texts, n, [&](SAFEARRAY** p) { SafeArray::CreateS(p, count, sizeof(SAFEARRAY*)); });
}

void Parameter::zkSetPType(LONG i, LONG type) { slotOr<int32_t>(arrays().Types, i, kStoreFailed) = type; }

VARIANT Parameter::zkGetParameter(LONG i) {
  const int32_t code = typeCode(i, kReadFailed);
  if (code == zkSTRING) fail(kWrongType);
  if (code < zkBYTE || code > zkSTRING) fail("Der angegebene Datentyp ist kein Standard \"zk-Typ\"!");
  return slotOr<VARIANT>(arrays().Values, i, kReadFailed);
}

void Parameter::zkGetParameter(LONG i, BYTE* value) { readTyped(i, value); }
void Parameter::zkGetParameter(LONG i, SHORT* value) { readTyped(i, value); }
void Parameter::zkGetParameter(LONG i, int* value) { readTyped(i, value); }
void Parameter::zkGetParameter(LONG i, unsigned int* value) { readTyped(i, value); }
void Parameter::zkGetParameter(LONG i, long* value) { readTyped(i, value); }
void Parameter::zkGetParameter(LONG i, float* value) { readTyped(i, value); }
void Parameter::zkGetParameter(LONG i, double* value) { readTyped(i, value); }

void Parameter::zkGetParameter(LONG i, BYTE* value, BYTE def, BYTE min, BYTE max) { readRanged(i, value, def, min, max); }
void Parameter::zkGetParameter(LONG i, SHORT* value, SHORT def, SHORT min, SHORT max) { readRanged(i, value, def, min, max); }
void Parameter::zkGetParameter(LONG i, int* value, int def, int min, int max) { readRanged(i, value, def, min, max); }
void Parameter::zkGetParameter(LONG i, unsigned int* value, unsigned int def, unsigned int min, unsigned int max) {
  readRanged(i, value, def, min, max);
}
void Parameter::zkGetParameter(LONG i, long* value, long def, long min, long max) { readRanged(i, value, def, min, max); }
void Parameter::zkGetParameter(LONG i, float* value, float def, float min, float max) { readRanged(i, value, def, min, max); }
void Parameter::zkGetParameter(LONG i, double* value, double def, double min, double max) {
  readRanged(i, value, def, min, max);
}

void Parameter::zkGetParameter(LONG i, char** text) {
  char* found = readText(i);
  if (text == nullptr) fail(kReadFailed);
  *text = found;
}

void Parameter::zkGetParameter(LONG i, zkString* text) {
  const char* found = readText(i);
  if (text == nullptr) fail(kReadFailed);
  *text = found;
}

void Parameter::zkSetParameter(LONG i, const VARIANT& value) {
  switch (typeCode(i, kStoreFailed)) {
    case zkBYTE: return storeConverted<BYTE>(i, value);
    case zkSHORT: return storeConverted<SHORT>(i, value);
    case zkLONG: return storeConverted<int>(i, value);
    case zkFLOAT: return storeConverted<float>(i, value);
    case zkDOUBLE: return storeConverted<double>(i, value);
    default: break;
  }
  // A text parameter takes only a VARIANT that holds a text; any other value word is no pointer.
  BSTR text = nullptr;
  if (value.vt == VT_BSTR)
    text = value.bstrVal;
  else if (value.vt == (VT_BSTR | VT_BYREF) && value.pbstrVal != nullptr)
    text = *value.pbstrVal;
  else
    fail(kStoreFailed);
  storeText(i, std::string(text != nullptr ? text : "", SysStringByteLen(text)).c_str());
}

void Parameter::zkSetParameter(LONG i, BYTE value) { storeTyped(i, value); }
void Parameter::zkSetParameter(LONG i, SHORT value) { storeTyped(i, value); }
void Parameter::zkSetParameter(LONG i, int value) { storeTyped(i, value); }
void Parameter::zkSetParameter(LONG i, unsigned int value) { storeTyped(i, value); }
void Parameter::zkSetParameter(LONG i, long value) { storeTyped(i, value); }
void Parameter::zkSetParameter(LONG i, float value) { storeTyped(i, value); }
void Parameter::zkSetParameter(LONG i, double value) { storeTyped(i, value); }
void Parameter::zkSetParameter(LONG i, const char* text) { storeText(i, text); }
void Parameter::zkSetParameter(LONG i, char* text) { storeText(i, text); }
void Parameter::zkSetParameter(LONG i, const zkString& text) { storeText(i, text); }

// --- host entries --------------------------------------------------------------------------

KORVUND_C int32_t vbPutPar(const ParameterArrays* params) {
  if (params == nullptr) return 0;
  kernel().params = *params;
  return 1;
}

KORVUND_C int32_t vbGetPar(ParameterArrays* params) {
  if (params == nullptr) return 0;
  *params = kernel().params;
  return 1;
}

KORVUND_C int32_t vbGetPCount(LONG* last) {
  if (last == nullptr) return 0;
  SAFEARRAY* values = kernel().params.Values;
  *last = values != nullptr ? static_cast<LONG>(SafeArrayElementCount(values)) - 1 : -1;
  return 1;
}

KORVUND_C int32_t vbGetParameter(VARIANT* value, const LONG* index) {
  return korvund::guarded<int32_t>(0, korvund::kUnknownFailure, [&] {
    if (value == nullptr || index == nullptr) fail(kReadFailed);
    if (value->vt > 8191) {
      korvund::appendError("Fehler bei der Paramterabfrage: Die Verwendung von Arrays ist nicht zulässig.");
      return 0;
    }
    const VARIANT found = Parameter::zkGetParameter(*index);
    if (FAILED(VariantCopy(value, &found))) fail(kReadFailed);
    return 1;
  });
}

KORVUND_C BSTR vbGetParString(LONG index) {
  std::string text;
  try {
    const LONG count = Parameter::zkExistPar() ? Parameter::zkGetPCount() : 0;
    if (index < 0 || index >= count) throw new zkKnlEx("Der %d. Parameter konnte nicht gelesen werden.", index + 1);
    if (typeCode(index, kReadFailed) != zkSTRING) throw new zkKnlEx("Der %d. Parameter ist kein String.", index + 1);
    text = readText(index);
  } catch (zkEx* e) {
    text = e != nullptr ? e->GetInfoTxt() : "";
    delete e;
  } catch (...) {
    text = korvund::kUnknownFailure;
  }
  return SysAllocStringByteLen(text.data(), static_cast<uint32_t>(text.size()));
}

KORVUND_C int32_t vbSetParameter(const VARIANT* value, const LONG* index) {
  return korvund::guarded<int32_t>(0, korvund::kUnknownFailure, [&] {
    if (value == nullptr || index == nullptr) fail(kStoreFailed);
    Parameter::zkSetParameter(*index, *value);
    return 1;
  });
}

// --- zkParam, zkParams ---------------------------------------------------------------------

zkParam::zkParam() = default;

zkParam::zkParam(const zkParam& other) : name(other.name) { set(other.type, other.data(), other.length); }

zkParam& zkParam::operator=(const zkParam& other) {
  if (this != &other) set(other.type, other.data(), other.length);
  return *this;
}

zkParam::~zkParam() = default;

zkParam& zkParam::operator=(BYTE value) { set(zkBYTE, &value, sizeof value); return *this; }
zkParam& zkParam::operator=(SHORT value) { set(zkSHORT, &value, sizeof value); return *this; }
zkParam& zkParam::operator=(LONG value) { set(zkLONG, &value, sizeof value); return *this; }
zkParam& zkParam::operator=(long value) { return *this = plat::wrapTo<LONG>(value); }
zkParam& zkParam::operator=(float value) { set(zkFLOAT, &value, sizeof value); return *this; }
zkParam& zkParam::operator=(double value) { set(zkDOUBLE, &value, sizeof value); return *this; }

zkParam& zkParam::operator=(const char* text) {
  const std::string copy = text != nullptr ? text : "";
  set(zkSTRING, copy.data(), static_cast<LONG>(copy.size()));
  return *this;
}

void zkParam::set(int32_t newType, const void* bytes, LONG newLength) {
  std::unique_ptr<std::byte[]> block;
  if (newLength > 0) {
    block.reset(new std::byte[static_cast<size_t>(newLength)]);
    std::memcpy(block.get(), bytes, static_cast<size_t>(newLength));
  }
  block_ = std::move(block);
  type = newType;
  length = newLength;
}

zkParams::zkParams() = default;

zkParams::zkParams(const zkParams& other) { *this = other; }

zkParams& zkParams::operator=(const zkParams& other) {
  if (this == &other) return *this;
  entries_ = korvund::deepCopy(other.entries_);
  return *this;
}

zkParams::~zkParams() = default;

LONG zkParams::Count() const { return static_cast<LONG>(entries_.size()); }

void zkParams::Resize(LONG n) {
  const size_t count = n > 0 ? static_cast<size_t>(n) : 0;
  const size_t old = entries_.size();
  entries_.resize(count);
  for (size_t i = old; i < count; ++i) entries_[i] = std::make_unique<zkParam>();
}

void zkParams::Clear() { entries_.clear(); }

zkParam& zkParams::operator[](LONG i) {
  if (i < 0 || static_cast<size_t>(i) >= entries_.size()) throw new zkKnlEx("Bitte überprüfen Sie Ihre Daten!");
  return *entries_[static_cast<size_t>(i)];
}
