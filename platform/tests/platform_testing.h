#pragma once
// Fixtures shared by the platform tests: a temporary folder, an environment variable set for
// one test, and whole-file reads and writes.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "norvalis/testing/files.h"

namespace plat_testing {

using norvalis::testing::readFile;
using norvalis::testing::ScopedEnv;
using norvalis::testing::TempDir;
using norvalis::testing::writeFile;

}  // namespace plat_testing
