#pragma once
// The check of the library's switches and radio indexes, which its processors read from the
// value words of their VARIANTs (zkVariantParams.h).
#include "zkSwitchCheck.h"

namespace zodir {

using zk::checkSwitch;

}  // namespace zodir
