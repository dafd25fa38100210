#pragma once
// Qt's picture readers in the programs: how large a picture they may decode.
#include <cstdint>

namespace plat::qt {

// The most memory, in megabytes, that one decoded picture may take: the 32-bit picture of the
// largest three-plane byte matrix the kernel holds (2^31 - 1 bytes), 2731 MB. Qt's own limit
// (128 MB) refuses colour pictures from about 5800 x 5800 pixels on.
inline constexpr int32_t kPictureAllocationLimitMB = 2731;

// Sets kPictureAllocationLimitMB as the limit of every Qt picture reader of the process. The
// readers' own checks of what a file claims stay. Called before a picture is decoded.
void AllowKernelSizedPictures();

}  // namespace plat::qt
