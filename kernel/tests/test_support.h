#pragma once
// Small helpers shared by the kernel library's tests.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "KorvundEntry.h"
#include "platform/oleauto.h"
#include "zkEx.h"
#include "zkTestHarness.h"

namespace korvund_test {

// The bytes of a BSTR (empty for null).
inline std::string text(BSTR b) { return b == nullptr ? std::string() : std::string(b, SysStringByteLen(b)); }

// Takes the error text out of the kernel; empty when there is none.
inline std::string takeError() { return korvund::testing::takeText(vbGetError); }

// Empties the error, warning and protocol texts and the warning count.
inline void drainTexts() {
  BSTR b = nullptr;
  vbGetError(&b);
  vbGetWarning(&b);
  vbGetProtocol(&b);
  SysFreeString(b);
  vbResetWarningCount();
}

// The text of a thrown kernel exception, which is deleted; "" when f throws nothing.
template <class F>
std::string thrownText(F&& f) {
  try {
    f();
  } catch (zkEx* e) {
    std::string t = e != nullptr ? e->GetInfoTxt() : "";
    delete e;
    return t;
  }
  return "";
}

// A test acting as a processor: the kernel starts empty with the input checks on, input streams
// are written with the harness and the pin table is handed over as a program would.
class ProcessorTest : public ::testing::Test {
 protected:
  using Pins = std::vector<std::pair<int32_t, int32_t>>;

  void SetUp() override {
    korvund::testing::resetKernel();
    vbVarNull();
    vbSetPin(0);
    vbSetMatrix(0);
  }
  void TearDown() override {
    vbPutData(nullptr, nullptr, nullptr);
    korvund::testing::resetKernel();
  }
  // Hands over a pin table of (stream, type) pairs.
  void handOver(const Pins& inputs, const Pins& outputs, ParameterArrays* params = nullptr) {
    table_ = std::make_unique<korvund::testing::PinTable>(inputs, outputs);
    vbPutData(nullptr, params, table_->get());
  }

 private:
  std::unique_ptr<korvund::testing::PinTable> table_;
};

}  // namespace korvund_test
