#pragma once
// The file parameters of the running processor, resolved against the folders the program set.
#include "zkString.h"

namespace fundor {

// The file to read: resolveInputPath with the kernel's project and program folders.
zkString GetInputFilePath(const zkString& value);
// The file to write: resolveOutputPath with the kernel's project folder.
zkString GetOutputFilePath(const zkString& value);

}  // namespace fundor
