#pragma once
// "Send Msg": the value it sends and the pins it serves.
#include "platform/messages.h"
#include "zkPinDispatch.h"

namespace fundor {

// The client window's notice of a result value: wParam the value, lParam the parameter.
constexpr UINT WM_RESULT = 1075;

// Input pin 0 of BYTE, LONG, float or double (the record leaves out short).
using SendMessagePins = zk::Pins<zk::In<0, zk::NoShort>>;

}  // namespace fundor
