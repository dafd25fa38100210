#pragma once
// The Qt writers' way to a user's file: Qt's picture, vector and text writers fill a device, and
// the file behind it is replaced whole once they are done (plat::FileReplacement).
#include <QIODevice>
#include <functional>
#include <string>

namespace plat::qt {

// Replaces the file at `path` (taken exactly) whole with what `write` puts into the device it is
// given: a write-only sequential device onto the temporary file beside the file. `write` answers
// whether it succeeded. 0, or the system's error number of the first failure (EIO where the
// writer failed and the system gave none); the old file then stays as it was.
int replaceFile(const std::string& path, const std::function<bool(QIODevice&)>& write);

}  // namespace plat::qt
