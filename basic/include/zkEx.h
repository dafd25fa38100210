#pragma once
// The exception family of the libraries. An exception carries one finished German message text,
// formatted printf-style when it is made. Exceptions are made on the heap with `new` (through
// zkEx::operator new, so they live in this library's heap whichever library throws), thrown as
// pointers, and deleted by the catcher:
//
//   throw new zkProcEx("Der Parameter \"%s\" fehlt!", name);
//   ...
//   catch (zkEx* e) { report(e ? e->GetInfoTxt() : ""); delete e; }
//
// zkProcEx and zkKnlEx put "Prozessor-Fehler: " before the text, zkDbgEx "Debug-Fehler: ".
// Texts are cut when they exceed the formatting buffer (2 x format length + 1024 bytes).
#include <cstdarg>
#include <cstddef>

#include "Grundel.h"

class GRUNDEL_API zkEx {
 public:
  zkEx();
  explicit zkEx(const char* format, ...) __attribute__((format(printf, 2, 3)));
  zkEx(const char* format, va_list args);
  virtual ~zkEx();
  zkEx(const zkEx&) = delete;
  zkEx& operator=(const zkEx&) = delete;

  // The text; the empty text (never null) when there is none. Owned by the exception.
  const char* GetInfoTxt() const;
  // Replaces the text by the formatted one; a null or empty format, or an empty result,
  // leaves no text.
  void SetInfoTxt(const char* format, ...) __attribute__((format(printf, 2, 3)));
  void SetInfoTxt(const char* format, va_list args);
  void DeleteInfoTxt();

  // Allocation in the basic library's heap. Returns null when no memory is left, so that
  // `new zkKnlEx(...)` then yields a null pointer instead of throwing.
  static void* operator new(size_t size) noexcept;
  static void operator delete(void* p) noexcept;

 protected:
  // Formats like SetInfoTxt, then puts the prefix format around the result.
  void SetPrefixed(const char* prefixFormat, const char* format, va_list args);

 private:
  char* info_ = nullptr;
};

#define ZK_DECLARE_EXCEPTION_KIND(Kind)                                              \
  class GRUNDEL_API Kind : public zkEx {                                             \
   public:                                                                           \
    Kind();                                                                          \
    explicit Kind(const char* format, ...) __attribute__((format(printf, 2, 3)));    \
    Kind(const char* format, va_list args);                                          \
    ~Kind() override;                                                                \
    void SetInfoTxt(const char* format, ...) __attribute__((format(printf, 2, 3)));  \
    void SetInfoTxt(const char* format, va_list args);                               \
  };

// Errors raised by processors.
ZK_DECLARE_EXCEPTION_KIND(zkProcEx)
// Errors raised by the kernel and basic libraries (same prefix as zkProcEx).
ZK_DECLARE_EXCEPTION_KIND(zkKnlEx)
// Debug errors.
ZK_DECLARE_EXCEPTION_KIND(zkDbgEx)

#undef ZK_DECLARE_EXCEPTION_KIND
