#pragma once
// Dates as the database files store them: a double counting days since 30 December 1899, the
// fraction being the time of day; local time, whole seconds.
#include <optional>
#include <string>

namespace procdb {

struct DateParts {
  int year = 1899, month = 12, day = 30, hour = 0, minute = 0, second = 0;
  friend bool operator==(const DateParts&, const DateParts&) = default;
};

double oleDateFromParts(const DateParts& p);
// Rounded to the nearest second.
DateParts partsFromOleDate(double date);
// year|month|day|hour|minute|second, without leading zeros (2001|7|23|14|5|0).
std::string formatDate(double date);
// True when both dates fall on the same second.
bool sameSecond(double a, double b);
// The modification date and time of a file in local time, or none when it cannot be read.
std::optional<double> fileModificationDate(const std::string& path);

}  // namespace procdb
