// Exports that need at least one matrix on their first input refuse an empty stream with a text
// that names that input, so that a user sees which connection delivered nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "library_list.h"
#include "sweep_calls.h"
#include "zkTestHarness.h"

namespace norvalis::sweep {
namespace {

using namespace korvund::testing;

std::string libraryPath(const std::string& name) {
  for (const std::string& path : processorLibraries())
    if (std::filesystem::path(path).stem() == name) return path;
  return {};
}

struct EmptyInputCase {
  const char* library;
  const char* exportName;
};

const EmptyInputCase kEmptyInputCases[] = {
    {"Kantrel", "Sobel"},          {"Kantrel", "Laplace"},          {"Kantrel", "Roberts"},
    {"Kantrel", "Median"},         {"Kantrel", "Minimum"},          {"Kantrel", "Maximum"},
    {"Kantrel", "Histo_Ausgleich"}, {"Optavel", "_GaussPyr"},       {"Optavel", "_NAG"},
    {"Optavel", "_NOVAST"},        {"Feldrun", "_NormaliseTrain"},  {"Pixmora", "_MittelSigma"},
    {"Pixmora", "_BinAdaptThreshImage"}, {"Vidrel", "_MOMInvarianten"}, {"Klusterin", "_KlusterinsrcFkt"},
};

TEST(EmptyFirstInput, IsRefusedNamingThePinAndWhatItExpects) {
  for (const EmptyInputCase& c : kEmptyInputCases) {
    SCOPED_TRACE(std::string(c.library) + " " + c.exportName);
    const std::string path = libraryPath(c.library);
    ASSERT_FALSE(path.empty());
    const std::vector<ExportInfo> exports = exportsOf(path);
    const auto e = std::find_if(exports.begin(), exports.end(),
                                [&](const ExportInfo& x) { return x.name == c.exportName; });
    ASSERT_NE(e, exports.end());
    SweepCall call = defaultCall(*e, elementTypes(*e).front(), 4, 3, 1);
    call.inputs[0].matrices.clear();
    Harness harness(path);
    const Result r = harness.call(e->name, call.inputs, call.outputs, call.params);
    EXPECT_EQ(r.returned, 0);
    EXPECT_NE(r.error.find("Am 1. Input-Pin liegen keine Matrizen an. Es "), std::string::npos) << r.error;
    for (const auto& stream : r.outputs) EXPECT_TRUE(stream.empty());
  }
}

}  // namespace
}  // namespace norvalis::sweep
