#include "procdb/errors.h"

#include "procdb/texts.h"

namespace procdb {

void raiseError(int32_t number, const std::string& source, const std::string& description) {
  throw plat::AutomationError(number, source, description);
}

FileWriteError::FileWriteError(const std::string& source, const std::string& path, int cause)
    : plat::AutomationError(kErrFileAccess, source, Text(kTxtCannotWrite, {path})), path_(path), cause_(cause) {}

}  // namespace procdb
