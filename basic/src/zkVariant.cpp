// The variant's value model: making array variants, releasing their blocks, the type error and
// the stream operators.
#include "zkVariant.h"

#include <cstdlib>
#include <istream>
#include <new>
#include <ostream>

#include "zkEx.h"

namespace {

bool isArrayCode(int32_t type) { return type >= zkBYTE && type <= zkDOUBLE; }

// A fresh, uninitialised block of count elements in this library's heap. The size is computed in
// 64 bits, so a large count cannot wrap into a short block.
void* allocBlock(unsigned int count, int32_t type) {
  return std::malloc(static_cast<size_t>(count) * static_cast<size_t>(zkTypeSize(type)));
}

}  // namespace

void zkVariant::ThrowTypeError() {
  throw new zkKnlEx("Der angegebene Datentyp ist kein Standard \"zk-Typ\"!");
}

zkVariant::zkVariant(const zkType& type) { ReSize(1, type); }

zkVariant::zkVariant(const unsigned int& count, const zkType& type) { ReSize(count, type); }

void zkVariant::ReSize(const unsigned int& count, const zkType& type) {
  cursor_ = 0;
  if (!isArrayCode(type)) ThrowTypeError();
  val_.block = allocBlock(count, type);
  type_ = type;
}

void zkVariant::ReSize(const unsigned int& count) { ReSize(count, static_cast<zkType>(type_)); }

void zkVariant::SetType(const zkType& type) { ReSize(1, type); }

zkVariant* Alloc_zkVariant(unsigned int count, unsigned int length, zkType type) {
  if (!isArrayCode(type)) return nullptr;
  auto* variants = new zkVariant[count];
  for (unsigned int n = 0; n < count; ++n) variants[n].SetBlock(type, allocBlock(length, type));
  return variants;
}

void Free_zkVariant(zkVariant& v) {
  const int32_t type = v.GetType();
  if (type >= zkVariant::ScalarBYTE && type <= zkVariant::ScalarDOUBLE) return;
  if (!isArrayCode(type)) zkVariant::ThrowTypeError();
  std::free(v.GetBlock());
  v.SetBlock(static_cast<zkType>(type), nullptr);
}

std::ostream& operator<<(std::ostream& os, const zkVariant& v) {
  v.VisitElement([&os](auto, auto& e) { os << e; });
  return os;
}

std::istream& operator>>(std::istream& is, const zkVariant& v) {
  v.VisitElement([&is](auto, auto& e) { is >> e; });
  return is;
}
