#pragma once
// Parameters read and written through their VARIANTs, as most of the library's processors and
// dialogs do (the processor frame's helpers). A missing parameter passes the kernel's
// "Parameter konnten nicht gelesen werden." on, a failed store its
// "Parameter konnten nicht ordnungsgemäß gesetzt werden.".
#include "zkVariantParams.h"

namespace classifier {

using zk::setVariantDouble;
using zk::setVariantLong;
using zk::setVariantShort;
using zk::variantDouble;
using zk::variantLong;
using zk::variantShort;

}  // namespace classifier
