#pragma once
// Errors of the processor database. They travel as plat::AutomationError (number, source,
// description) to the caller's handler; at start-up that handler shows one message and ends the
// program.
#include <cstdint>
#include <string>

#include "platform/automation_error.h"

namespace procdb {

// Numbers the system's callers know.
constexpr int32_t kErrInvalidCall = 5;            // an argument outside its range
constexpr int32_t kErrOverflow = 6;               // a value does not fit its type
constexpr int32_t kErrSubscript = 9;              // a position or name that does not exist
constexpr int32_t kErrTypeMismatch = 13;          // a text that should be a number or Boolean
constexpr int32_t kErrBadFile = 52;               // no file open
constexpr int32_t kErrPastEnd = 62;               // a read beyond the end of the file
constexpr int32_t kErrFileAccess = 75;            // a file that cannot be opened or written
constexpr int32_t kErrDuplicateKey = 457;         // a key already present in a collection
constexpr int32_t kErrFunIdRequired = 111111;     // an identifier that is not 36 characters
constexpr int32_t kErrParamWithoutName = static_cast<int32_t>(0x80040201u);
constexpr int32_t kErrParamDuplicate = static_cast<int32_t>(0x80040202u);
constexpr int32_t kErrParamNotNumeric = static_cast<int32_t>(0x80040203u);
// A database file or library list whose contents contradict themselves (a count or length beyond
// the end, a broken line); its owner reports it and builds it anew.
constexpr int32_t kErrDamagedDataBase = static_cast<int32_t>(0x80040210u);
constexpr int32_t kErrDamagedLibraryList = static_cast<int32_t>(0x80040211u);
// A "Groups" parent chain that comes back to a group already visited.
constexpr int32_t kErrGroupCycle = static_cast<int32_t>(0x80040212u);
// A parameter type code in an ini export that no parameter can have.
constexpr int32_t kErrParamType = static_cast<int32_t>(0x80040213u);

[[noreturn]] void raiseError(int32_t number, const std::string& source,
                             const std::string& description);

// A file that could not be written (number kErrFileAccess, description "Die Datei ... kann nicht
// geschrieben werden: " and the cause, as plat::writeCause finds it), with the system's error
// number of the failure (errno; 0 when none is known: the description then ends after "werden.").
class FileWriteError : public plat::AutomationError {
 public:
  FileWriteError(const std::string& source, const std::string& path, int cause);
  // A write refused before the file was touched, for the reason `why` (a finished sentence):
  // "Die Datei ... kann nicht geschrieben werden: " and the reason; the cause is 0.
  FileWriteError(const std::string& source, const std::string& path, const std::string& why);
  const std::string& path() const { return path_; }
  int cause() const { return cause_; }

 private:
  std::string path_;
  int cause_;
};

// A value of the user's that a file's format cannot hold (a character outside the code page, a
// line break, blanks at the ends where the format trims them): the save is refused, naming the
// value, and the file that was there stays as it was. It is said as the save's own refusal, not
// as a fault of the program.
class ValueNotKept : public plat::AutomationError {
 public:
  // `value` names the value and why it is not kept, without the refusal's head (the description
  // is the whole message), so that another operation on the same form can say it its own way.
  ValueNotKept(const std::string& source, const std::string& description, std::string value = {})
      : plat::AutomationError(kErrInvalidCall, source, description), value_(std::move(value)) {}
  const std::string& value() const { return value_; }

 private:
  std::string value_;
};

}  // namespace procdb
