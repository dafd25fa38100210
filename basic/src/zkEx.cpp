#include "zkEx.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/c_numbers.h"

zkEx::zkEx() = default;

zkEx::zkEx(const char* format, ...) {
  va_list args;
  va_start(args, format);
  zkEx::SetInfoTxt(format, args);
  va_end(args);
}

zkEx::zkEx(const char* format, va_list args) { zkEx::SetInfoTxt(format, args); }

zkEx::~zkEx() { DeleteInfoTxt(); }

const char* zkEx::GetInfoTxt() const { return info_ != nullptr ? info_ : ""; }

void zkEx::SetInfoTxt(const char* format, ...) {
  va_list args;
  va_start(args, format);
  zkEx::SetInfoTxt(format, args);
  va_end(args);
}

void zkEx::SetInfoTxt(const char* format, va_list args) {
  if (format == nullptr) {
    DeleteInfoTxt();
    return;
  }
  size_t scratchSize = 2 * std::strlen(format) + 1024;
  char* scratch = static_cast<char*>(std::malloc(scratchSize));
  if (scratch == nullptr) return;
  int produced = plat::vformatC(scratch, scratchSize, format, args);
  char* text = nullptr;
  if (produced > 0) {
    // A text longer than the scratch buffer is cut to it.
    size_t n = static_cast<size_t>(produced) < scratchSize ? static_cast<size_t>(produced) : scratchSize - 1;
    text = static_cast<char*>(std::malloc(n + 1));
    if (text == nullptr) {
      std::free(scratch);
      return;
    }
    std::memcpy(text, scratch, n);
    text[n] = 0;
  }
  std::free(info_);
  info_ = text;
  std::free(scratch);
}

void zkEx::DeleteInfoTxt() {
  std::free(info_);
  info_ = nullptr;
}

void zkEx::SetPrefixed(const char* prefixFormat, const char* format, va_list args) {
  zkEx::SetInfoTxt(format, args);
  // The current text is passed as an argument, so percent signs in it stay literal; it is freed
  // only when the prefixed text replaces it.
  zkEx::SetInfoTxt(prefixFormat, GetInfoTxt());
}

void* zkEx::operator new(size_t size) noexcept { return std::malloc(size); }

void zkEx::operator delete(void* p) noexcept { std::free(p); }

#define ZK_DEFINE_EXCEPTION_KIND(Kind, Prefix)              \
  Kind::Kind() = default;                                   \
  Kind::Kind(const char* format, ...) {                     \
    va_list args;                                           \
    va_start(args, format);                                 \
    SetPrefixed(Prefix, format, args);                      \
    va_end(args);                                           \
  }                                                         \
  Kind::Kind(const char* format, va_list args) { SetPrefixed(Prefix, format, args); } \
  Kind::~Kind() = default;                                  \
  void Kind::SetInfoTxt(const char* format, ...) {          \
    va_list args;                                           \
    va_start(args, format);                                 \
    SetPrefixed(Prefix, format, args);                      \
    va_end(args);                                           \
  }                                                         \
  void Kind::SetInfoTxt(const char* format, va_list args) { SetPrefixed(Prefix, format, args); }

ZK_DEFINE_EXCEPTION_KIND(zkProcEx, "Prozessor-Fehler: %s")
ZK_DEFINE_EXCEPTION_KIND(zkKnlEx, "Prozessor-Fehler: %s")
ZK_DEFINE_EXCEPTION_KIND(zkDbgEx, "Debug-Fehler: %s")
