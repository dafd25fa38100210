// What the library offers other programs: the board control, its board classes and the script
// writer; the run engine it links stays inside.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include "Brettwerk/zkBoard.h"

namespace {

TEST(BrettwerkExports, TheBoardAndItsWriterButNoEngineClass) {
  // The test program links the library, so it is loaded already.
  void* library = ::dlopen("Brettwerk.so", RTLD_NOW | RTLD_NOLOAD);
  ASSERT_NE(library, nullptr) << ::dlerror();
  for (const char* exported : {"_ZNK9brettwerk7zkBoard11ErrorScriptEv",     // brettwerk::zkBoard
                               "_ZN5board4view7zkBoard11ErrorScriptEv",      // board::view::zkBoard
                               "_ZN9brettwerk12brdScriptOld11WriteScriptERKNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEES8_"})
    EXPECT_NE(::dlsym(library, exported), nullptr) << exported;
  // engine::TimeOfDay() and engine::brdScriptCode::compileSteps(board::Board&).
  for (const char* internal : {"_ZN6engine9TimeOfDayB5cxx11Ev", "_ZN6engine13brdScriptCode12compileStepsERN5board5BoardE"})
    EXPECT_EQ(::dlsym(library, internal), nullptr) << internal;
  ::dlclose(library);
}

}  // namespace
