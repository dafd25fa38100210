#include "processor_input.h"

#include <exception>
#include <string>

#include "fuzz_support.h"
#include "zkTestHarness.h"

namespace fuzz {

using korvund::testing::Harness;
using korvund::testing::Matrix;

namespace {

// Made once and kept to the end of the process: the library stays loaded, so that what its
// dependencies set up when loaded is not reported as lost when it is unloaded at exit.
Harness& fundor() {
  static Harness* harness = new Harness(FUNDOR_LIBRARY);
  return *harness;
}

bool whole(const Matrix& m) {
  return m.x > 0 && m.y > 0 && m.planes > 0 &&
         m.values.size() == static_cast<size_t>(m.x) * static_cast<size_t>(m.y) * static_cast<size_t>(m.planes);
}

}  // namespace

void readThroughFileInput(const uint8_t* data, size_t size, const char* extension, Matrices kind) {
  silenceMessageBoxes();
  static constexpr zkType kTypes[] = {zkBYTE, zkLONG, zkFLOAT, zkDOUBLE};
  const zkType type = kTypes[size % 4];
  const std::string path = writeInput(data, size, std::string("input") + extension);
  korvund::testing::Result r;
  try {
    r = fundor().call("FileInput", {}, {korvund::testing::out(type)},
                      {korvund::testing::par(("rfile://" + path).c_str())});
  } catch (const std::exception& e) {
    // The harness could not read the output stream back as a viewer reads it.
    finding(std::string("the output stream cannot be read back: ") + e.what());
  }
  if (r.returned == 0 && (r.error.empty() || r.error.find("Unerwarteter Prozessorfehler") != std::string::npos))
    finding("the reader failed without its own error text: \"" + r.error + "\"");
  if (r.returned != 0 && !r.error.empty()) finding("the reader reported success and the error \"" + r.error + "\"");
  const auto& stream = r.outputs.at(0);
  for (const Matrix& m : stream)
    if (!whole(m)) finding("a matrix of the output stream is not whole");
  if (kind == Matrices::One && stream.size() != (r.returned != 0 ? 1U : 0U))
    finding("the reader of one picture left " + std::to_string(stream.size()) + " matrices after " +
            (r.returned != 0 ? "success" : "failure: " + r.error));
}

}  // namespace fuzz
