#pragma once
// Fixtures shared by the library's tests: a temporary folder, file helpers and the language.
#include "norvalis/testing/errors.h"
#include "norvalis/testing/files.h"
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "Ostrakit/zkCommon.h"
#include "platform/automation_error.h"

namespace ostrakit::testing {

using norvalis::testing::TempDir;
inline constexpr auto& readBytes = norvalis::testing::readFile;
inline constexpr auto& writeBytes = norvalis::testing::writeFile;


// Switches the library's language for the scope of a test.
class LanguageScope {
 public:
  explicit LanguageScope(int language) { zkCommon().OstrakitInit("Language", language); }
  ~LanguageScope() { zkCommon().OstrakitInit("Language", 0); }
};

using norvalis::testing::errorOf;

}  // namespace ostrakit::testing
