#include "zkDebugLog.h"

#include <clocale>
#include <cstdarg>
#include <cstdio>
#include <ctime>
#include <locale.h>
#include <string>

#include "platform/codepage.h"

namespace {

const char* kindWord(zkDbgLogType kind) {
  switch (kind) {
    case zkDbgInfo: return "info     ";
    case zkDbgError: return "error    ";
    case zkDbgException: return "exception";
    default: return "unknown  ";
  }
}

// The local time as "Www Mmm dd hh:mm:ss yyyy" (24 characters), in English whatever the locale.
std::string localTimeText() {
  static constexpr const char* days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  static constexpr const char* months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                           "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  const std::time_t now = std::time(nullptr);
  std::tm t{};
  localtime_r(&now, &t);
  char text[64];
  std::snprintf(text, sizeof text, "%s %s %02d %02d:%02d:%02d %04d", days[t.tm_wday % 7],
                months[t.tm_mon % 12], t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec, t.tm_year + 1900);
  return text;
}

// Formats with the C locale's numbers, whatever locale the program has set.
void formatMessage(char* out, size_t size, const char* format, va_list args) {
  static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  const locale_t previous = cLocale != static_cast<locale_t>(0) ? uselocale(cLocale) : static_cast<locale_t>(0);
  std::vsnprintf(out, size, format, args);
  if (previous != static_cast<locale_t>(0)) uselocale(previous);
}

}  // namespace

void zkDebugLog(zkDbgLogType kind, const char* file, LONG row, const char* format, ...) {
  char message[800] = "";
  if (format != nullptr) {
    va_list args;
    va_start(args, format);
    formatMessage(message, sizeof message, format, args);
    va_end(args);
  }
  const std::string time = localTimeText();
  std::FILE* log = std::fopen("zkDebug.log", "a");
  if (log == nullptr) return;
  const std::string source = plat::utf8ToCp1252(file != nullptr ? file : "");
  std::fprintf(log, "[%s] [occured at %s]  [file(%s) row(%d)]\n  [\"%s\"]\n", kindWord(kind),
               time.c_str(), source.c_str(), static_cast<int>(row),
               plat::utf8ToCp1252(message).c_str());
  std::fclose(log);
}
