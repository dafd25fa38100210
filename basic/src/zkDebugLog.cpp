#include "zkDebugLog.h"

#include <unistd.h>

#include <cstdarg>
#include <cstdio>
#include <ctime>
#include <string>

#include "platform/c_numbers.h"
#include "platform/codepage.h"
#include "platform/replace_file.h"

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

}  // namespace

void zkDebugLog(zkDbgLogType kind, const char* file, LONG row, const char* format, ...) {
  char message[800] = "";
  if (format != nullptr) {
    va_list args;
    va_start(args, format);
    plat::vformatC(message, sizeof message, format, args);
    va_end(args);
  }
  const std::string time = localTimeText();
  // The log is the library's own file: a link at its name is not followed, and a pipe there
  // would keep the caller waiting for a reader; anything but a regular file is left as it is.
  int fd = -1;
  if (plat::openOwnFile("zkDebug.log", true, fd) != 0) return;
  std::FILE* log = ::fdopen(fd, "a");
  if (log == nullptr) {
    ::close(fd);
    return;
  }
  // The debug log is read, never read back: characters the code page lacks show as '?'.
  const std::string source = plat::cp1252ForDisplay(file != nullptr ? file : "");
  std::fprintf(log, "[%s] [occured at %s]  [file(%s) row(%d)]\n  [\"%s\"]\n", kindWord(kind),
               time.c_str(), source.c_str(), static_cast<int>(row),
               plat::cp1252ForDisplay(message).c_str());
  std::fclose(log);
}
