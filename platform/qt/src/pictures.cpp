#include "platform/qt/pictures.h"

#include <QImageReader>

namespace plat::qt {

static_assert(int64_t{kPictureAllocationLimitMB} * 1024 * 1024 >= (int64_t{INT32_MAX} / 3) * 4,
              "the limit must hold the 32-bit picture of the kernel's largest three-plane matrix");

void AllowKernelSizedPictures() { QImageReader::setAllocationLimit(kPictureAllocationLimitMB); }

}  // namespace plat::qt
