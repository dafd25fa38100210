// Each processor library exports only the entries the plug-in contract allows: its two
// description functions, the compute and dialog functions its records name, and the optional
// numbered-text lookup. Anything else in the dynamic symbol table (a static library's C symbols,
// a template instance) could bind to another library's name when both are loaded.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "dynamic_symbols.h"
#include "library_list.h"
#include "zkTestHarness.h"

namespace norvalis::sweep {
namespace {

using namespace korvund::testing;

// Entries outside the records that hosts call by name.
const struct {
  const char* library;  // file name
  const char* name;
  const char* reason;
} kNamedEntries[] = {
    {"Fundor.so", "PConvert", "a compute export without a record: the element-type conversion hosts call by name"},
    {"Fundor.so", "vbGetJPGDimensions", "the sample-set editor reads a JPEG file's size through it"},
    {"Vidrel.so", "_ConvertToGrey", "the second name of the compute export of \"RGB to grey\""},
};

class DynamicExports : public ::testing::TestWithParam<std::string> {};

TEST_P(DynamicExports, AreOnlyTheDescriptionComputeDialogAndTextEntries) {
  std::set<std::string> allowed = {"zkGetInfos_Dll", "zkGetInfos_Procs", "zkGetString"};
  std::set<std::string> compute;
  HostRecords records(GetParam());
  for (size_t i = 0; i < records.size(); ++i) {
    compute.insert(bstrText(records[i].Function));
    if (bstrText(records[i].DllType) == "L") allowed.insert(bstrText(records[i].DlgFunction));
  }
  allowed.insert(compute.begin(), compute.end());
  for (const auto& entry : kNamedEntries)
    if (std::filesystem::path(GetParam()).filename() == entry.library) allowed.insert(entry.name);
  const std::vector<std::string> exported = dynamicExports(GetParam());
  const std::set<std::string> present(exported.begin(), exported.end());
  for (const std::string& name : exported) {
#ifdef NORVALIS_SWEEP_LEAN
    // The sanitizer tree's instrumentation may define its own entries in every library.
    if (name.rfind("__asan", 0) == 0 || name.rfind("__odr_asan", 0) == 0 || name.rfind("__ubsan", 0) == 0 ||
        name.rfind("__sanitizer", 0) == 0)
      continue;
#endif
    EXPECT_TRUE(allowed.count(name)) << "exports " << name;
  }
  for (const char* needed : {"zkGetInfos_Dll", "zkGetInfos_Procs"}) EXPECT_TRUE(present.count(needed)) << needed;
  for (const std::string& name : compute) EXPECT_TRUE(present.count(name)) << "its record names " << name;
}

// A table read wrongly would pass everything: the reader finds what a library plainly exports.
TEST(DynamicExportsReader, FindsTheDescriptionEntriesAndNoCxxSymbol) {
  for (const std::string& path : processorLibraries()) {
    const std::vector<std::string> names = dynamicExports(path);
    const std::set<std::string> present(names.begin(), names.end());
    EXPECT_TRUE(present.count("zkGetInfos_Procs")) << path;
    for (const std::string& n : names) EXPECT_NE(n.rfind("_Z", 0), 0u) << path << " " << n;
  }
  EXPECT_THROW(
      dynamicExports(std::filesystem::path(processorLibraries().front()).parent_path().string() + "/nonexistent.so"),
      std::runtime_error);
}

std::string stemOf(const ::testing::TestParamInfo<std::string>& info) {
  return std::filesystem::path(info.param).stem().string();
}

INSTANTIATE_TEST_SUITE_P(Libraries, DynamicExports, ::testing::ValuesIn(processorLibraries()), stemOf);

}  // namespace
}  // namespace norvalis::sweep
