// Which file prefix a text parameter carries: the run engine and the automation kernel both ask
// this one function, so that a value means the same file to both.
#include "kernel_client/file_prefix.h"

#include <gtest/gtest.h>

#include <string>

namespace engine::test {
namespace {

TEST(FilePrefix, AValueCarriesThePrefixItBeginsWithAndNoneFurtherInside) {
  const struct Case {
    const char* value;
    const char* prefix;  // null: none
  } cases[] = {
      {"rfile://\\a.bmp", "rfile://"},
      {"RFILE://\\a.bmp", "rfile://"},
      {"Wfile://\\out\\b.bmp", "wfile://"},
      {"rPaTh://\\daten", "rpath://"},
      {"WPATH://C:\\daten", "wpath://"},
      {"wpath://\\\\server\\daten", "wpath://"},
      // A second prefix inside the path is part of the path.
      {"wfile://\\out\\rfile://b.bmp", "wfile://"},
      {"Wpath://\\daten\\Rfile://x", "wpath://"},
      {"rpath://C:\\wfile://\\x", "rpath://"},
      // A prefix further inside a value that begins with none is part of the text.
      {"Bild rfile://\\a.bmp", nullptr},
      {"Bildname\\rfile://a.bmp", nullptr},
      {"x WPATH://\\d", nullptr},
      {"", nullptr},
      {"\\bilder\\a.bmp", nullptr},
      {"rfile:/\\a.bmp", nullptr},
      {"file://\\a.bmp", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    const char* found = kernel_client::FilePrefix(c.value);
    EXPECT_EQ(found == nullptr ? std::string("(none)") : std::string(found),
              c.prefix == nullptr ? std::string("(none)") : std::string(c.prefix));
  }
}

}  // namespace
}  // namespace engine::test
