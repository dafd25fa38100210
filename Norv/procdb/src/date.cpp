#include "procdb/date.h"

#include <sys/stat.h>

#include <cmath>
#include <cstdint>
#include <ctime>

#include "platform/paths.h"

namespace procdb {

namespace {

constexpr int64_t kSecondsPerDay = 86400;

// Days since 1 January 1970 of a proleptic Gregorian date.
int64_t daysFromCivil(int64_t y, int64_t m, int64_t d) {
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

void civilFromDays(int64_t z, DateParts& p) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  const int64_t d = doy - (153 * mp + 2) / 5 + 1;
  const int64_t m = mp + (mp < 10 ? 3 : -9);
  p.year = static_cast<int>(yoe + era * 400 + (m <= 2));
  p.month = static_cast<int>(m);
  p.day = static_cast<int>(d);
}

const int64_t kEpochDay = daysFromCivil(1899, 12, 30);

// Seconds since 30 December 1899 00:00. Before that day the date word counts days backwards
// while its fraction still runs forwards through the day.
int64_t secondsFromOleDate(double date) {
  const double day = std::trunc(date);
  const int64_t inDay = std::llround(std::fabs(date - day) * kSecondsPerDay);
  return static_cast<int64_t>(day) * kSecondsPerDay + inDay;
}

}  // namespace

double oleDateFromParts(const DateParts& p) {
  const int64_t days = daysFromCivil(p.year, p.month, p.day) - kEpochDay;
  const double frac = static_cast<double>(p.hour * 3600 + p.minute * 60 + p.second) /
                      static_cast<double>(kSecondsPerDay);
  return days >= 0 ? static_cast<double>(days) + frac : static_cast<double>(days) - frac;
}

DateParts partsFromOleDate(double date) {
  if (!std::isfinite(date) || std::fabs(date) > 3.0e6) return DateParts{};
  int64_t secs = secondsFromOleDate(date);
  int64_t days = secs / kSecondsPerDay;
  int64_t rest = secs % kSecondsPerDay;
  if (date < 0) {  // the day word is negative, the time of day is not
    days = static_cast<int64_t>(std::trunc(date));
    rest = secs - days * kSecondsPerDay;
    if (rest >= kSecondsPerDay) rest = kSecondsPerDay - 1;
  }
  DateParts p;
  civilFromDays(days + kEpochDay, p);
  p.hour = static_cast<int>(rest / 3600);
  p.minute = static_cast<int>(rest / 60 % 60);
  p.second = static_cast<int>(rest % 60);
  return p;
}

std::string formatDate(double date) {
  const DateParts p = partsFromOleDate(date);
  return std::to_string(p.year) + "|" + std::to_string(p.month) + "|" + std::to_string(p.day) +
         "|" + std::to_string(p.hour) + "|" + std::to_string(p.minute) + "|" +
         std::to_string(p.second);
}

bool sameSecond(double a, double b) { return partsFromOleDate(a) == partsFromOleDate(b); }

std::optional<double> fileModificationDate(const std::string& path) {
  struct stat st {};
  if (::stat(plat::nativePath(path).c_str(), &st) != 0) return std::nullopt;
  std::tm tm{};
  const time_t t = st.st_mtime;
  if (!localtime_r(&t, &tm)) return std::nullopt;
  return oleDateFromParts(
      {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec});
}

}  // namespace procdb
