# Instrumented builds of the whole tree, each in a build folder of its own.
#
#   NORVALIS_SANITIZE   AddressSanitizer and UndefinedBehaviorSanitizer with the project's
#                       compiler (the preset "sanitize", folder build-sanitize): the CI runs the
#                       whole test suite there once. A test that cannot run under them skips
#                       itself (GTEST_SKIP when __SANITIZE_ADDRESS__ is set) and says why; leaks
#                       of system libraries are excused in testing/sanitizers/lsan.supp.
#   NORVALIS_FUZZ       the same sanitizers plus libFuzzer's coverage, with clang (scripts/fuzz
#                       makes the folder build-fuzz): the target fuzz_all builds the fuzzers.
# Every sanitizer report ends its program, so that no finding passes as a warning.
option(NORVALIS_SANITIZE "Build everything with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(NORVALIS_FUZZ "Build everything for libFuzzer (clang) and the fuzzers under fuzz/" OFF)

# Conversions of a floating value to an integer type it cannot hold are checked as well: g++ leaves
# float-cast-overflow out of "undefined" (clang has it there; naming it keeps both the same).
# float-divide-by-zero, the other check "undefined" leaves out, stays off: division by zero in
# floating point is defined (IEEE 754) and the code takes its infinities and NaN on purpose.
if(NORVALIS_SANITIZE OR NORVALIS_FUZZ)
  add_compile_options(-fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined,float-cast-overflow)
  # g++ reports reads of uninitialised values in code that the address sanitizer has instrumented
  # (std::function inside <regex>, unrolled filter loops) where the plain build, which keeps the
  # warning, sees none.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-maybe-uninitialized)
  endif()
endif()

if(NORVALIS_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "NORVALIS_FUZZ needs clang (CMAKE_CXX_COMPILER=clang++); scripts/fuzz sets it up")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

# clang knows no -fno-gnu-unique (it makes no unique symbols to begin with): the fuzzing build
# takes the option out of every target, once all are defined.
function(norvalis_drop_gcc_only_options)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    return()
  endif()
  norvalis_all_targets(targets)
  foreach(target ${targets})
    get_target_property(options ${target} COMPILE_OPTIONS)
    if(options)
      list(REMOVE_ITEM options -fno-gnu-unique)
      set_property(TARGET ${target} PROPERTY COMPILE_OPTIONS ${options})
    endif()
  endforeach()
endfunction()
