#pragma once
// Writing a processor's whole set of long parameters at once.
#include <cstdint>
#include <initializer_list>

#include "zkParameter.h"

namespace feldrun {

// Writes the values as long parameters 0, 1, 2, ... in this order, but only when every one of
// them can be stored (the index exists and its type code is 2): otherwise nothing is written and
// zkProcEx "Parameter konnten nicht ordnungsgemäß gesetzt werden." is thrown, so a failed write
// never leaves the parameters half old and half new.
void setLongParameters(std::initializer_list<int32_t> values);

}  // namespace feldrun
