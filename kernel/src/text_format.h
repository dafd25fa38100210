#pragma once
// Bounded texts shared by every formatting operation of the kernel library.
#include <cstdarg>
#include <string>
#include <string_view>

namespace korvund {

// The longest text a formatting operation produces, in bytes.
constexpr size_t kMaxFormatted = 1023;

// The text cut to at most maxBytes; a cut never leaves an incomplete UTF-8 sequence behind.
std::string boundedCopy(std::string_view text, size_t maxBytes);

// Formats printf-style into at most kMaxFormatted bytes (cut as boundedCopy cuts). A null
// format gives the empty text.
std::string formatBounded(const char* format, va_list args);

}  // namespace korvund
