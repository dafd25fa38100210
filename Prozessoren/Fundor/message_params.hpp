#pragma once
// The parameter of "Send Msg": 0 "lParam" (long), the second message parameter the processor
// sends. Read by the compute export and the dialog.
#include <cstdint>

namespace fundor {

class MessageParams {
 public:
  int32_t lParam = 0;

  // Reads the value with the typed getter; a missing or mistyped parameter passes the kernel's
  // exception on (no reset).
  void zkGetParams();
  void zkSetParams() const;
};

}  // namespace fundor
