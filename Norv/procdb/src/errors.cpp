#include "procdb/errors.h"

namespace procdb {

void raiseError(int32_t number, const std::string& source, const std::string& description) {
  throw plat::AutomationError(number, source, description);
}

}  // namespace procdb
