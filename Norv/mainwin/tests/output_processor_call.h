#pragma once
// A processor of the base library called through the kernel library as the engine calls it
// before an output window's Start: its input pins written as streams, its parameters set, the
// export run once. The pin table and parameters stay the kernel's current ones until the object
// goes, so that the window's Start reads them.
#include <string>
#include <utility>
#include <vector>

#include "zkTestHarness.h"

namespace mainwin::test {

class OutputProcessorCall {
 public:
  OutputProcessorCall(const char* function, const std::vector<korvund::testing::InputPin>& pins,
                      const std::vector<korvund::testing::Param>& params = {})
      : streams_((korvund::testing::resetKernel(), korvund::testing::writeStreams(pins))), table_(inputs(pins), {}),
        set_(params) {
    const std::string library = std::string(MAINWIN_PROGRAM_FOLDER) + "/Fundor.so";
    vbPutData(nullptr, params.empty() ? nullptr : set_.arrays(), table_.get());
    const zkProcFn fn = vbGetFnPtr(library.c_str(), function, &module_);
    EXPECT_EQ(vbCallFnPtr(&fn, library.c_str(), function), 1) << function;
  }
  ~OutputProcessorCall() {
    vbPutData(nullptr, nullptr, nullptr);
    if (module_ != nullptr) vbFreeLib(&module_);
    korvund::testing::resetKernel();
  }
  OutputProcessorCall(const OutputProcessorCall&) = delete;
  OutputProcessorCall& operator=(const OutputProcessorCall&) = delete;

  std::string Warnings() const { return korvund::testing::takeText(vbGetWarning); }

 private:
  std::vector<std::pair<int32_t, int32_t>> inputs(const std::vector<korvund::testing::InputPin>& pins) const {
    std::vector<std::pair<int32_t, int32_t>> table;
    for (size_t i = 0; i < pins.size(); ++i)
      table.emplace_back(streams_[i], pins[i].connected ? pins[i].type : zkDOUBLE);
    return table;
  }
  std::vector<int32_t> streams_;
  korvund::testing::PinTable table_;
  korvund::testing::ParameterSet set_;
  plat::HMODULE module_ = nullptr;
};

}  // namespace mainwin::test
