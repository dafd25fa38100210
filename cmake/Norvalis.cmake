# Helpers shared by every module's CMakeLists.txt.

# norvalis_shared_library(<name> SOURCES ... [PUBLIC_INCLUDE dir] [LINK ...])
# A shared library named exactly <name>.so in build/bin with the runtime path $ORIGIN.
# -fno-gnu-unique lets a library loaded for one call really unload afterwards.
function(norvalis_shared_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;PUBLIC_INCLUDE;LINK;PRIVATE_LINK" ${ARGN})
  add_library(${name} SHARED ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE -fno-gnu-unique)
  if(ARG_PUBLIC_INCLUDE)
    target_include_directories(${name} PUBLIC ${ARG_PUBLIC_INCLUDE})
  endif()
  if(ARG_LINK)
    target_link_libraries(${name} PUBLIC ${ARG_LINK})
  endif()
  if(ARG_PRIVATE_LINK)
    target_link_libraries(${name} PRIVATE ${ARG_PRIVATE_LINK})
  endif()
  # clang links the sanitizer runtimes into programs only, so a fuzzing build's libraries keep
  # their sanitizer references open until a program loads them.
  if(NOT NORVALIS_FUZZ)
    target_link_options(${name} PRIVATE -Wl,--no-undefined)
  endif()
endfunction()

# norvalis_processor_library(<name> SOURCES ... [LINK ...] [PRIVATE_LINK ...])
# A processor library: a shared library whose dynamic symbol table holds only its C exports.
function(norvalis_processor_library name)
  norvalis_shared_library(${name} ${ARGN})
  target_link_options(${name} PRIVATE
    "-Wl,--version-script=${PROJECT_SOURCE_DIR}/cmake/processor_exports.map")
  set_property(TARGET ${name} APPEND PROPERTY LINK_DEPENDS
    "${PROJECT_SOURCE_DIR}/cmake/processor_exports.map")
  set_property(GLOBAL APPEND PROPERTY NORVALIS_PROCESSOR_LIBRARIES ${name})
endfunction()

# norvalis_test(<name> SOURCES ... LINK ...)
# A GoogleTest executable registered with ctest, its tests named "<name>.<Suite>.<Test>". Its
# main function (testing/test_main.cpp) keeps the run away from the user's settings and display.
# Test code is compiled with less optimisation and line tables only: it runs for seconds, while
# full optimisation and debug information would double its compile time. The code under test
# keeps the flags of the libraries that hold it. At that level g++ 12 takes some concatenations
# of a std::string with a literal for reads and writes past the string (a false report of that
# compiler), so test code leaves those two warnings out; the libraries keep them. Under the
# sanitizers test code is not optimised at all: instrumented, optimised templates take four
# times as long to compile, and the tests spend their time in the code under test. There, too,
# a program's test files are compiled eight to a translation unit: each file alone would load
# the precompiled header again and instrument its own copy of every GoogleTest and library
# template it uses, which took most of the tests' compile time. The test files of one program
# therefore keep their file-local names (helpers, constants) distinct from each other: a clash
# fails that tree's build, and a helper of one file may hide a shared one of the same name.
function(norvalis_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINK" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  if("Qt6::Test" IN_LIST ARG_LINK)
    norvalis_qt_test_library()
    list(TRANSFORM ARG_LINK REPLACE "^Qt6::Test$" norvalis_qt_test)
  endif()
  target_link_libraries(${name} PRIVATE ${ARG_LINK} GTest::gtest norvalis_test_main)
  if(NORVALIS_SANITIZE)
    set(level -O0)
    set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
  else()
    set(level -O1)
  endif()
  target_compile_options(${name} PRIVATE ${level} -g1 -Wno-array-bounds -Wno-stringop-overflow)
  set_target_properties(${name} PROPERTIES NORVALIS_TEST ON)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/tests")
  set_target_properties(${name} PROPERTIES INSTALL_RPATH "${NORVALIS_BIN_DIR}")
  gtest_discover_tests(${name}
    TEST_PREFIX "${name}."
    WORKING_DIRECTORY "${CMAKE_BINARY_DIR}/tests"
    DISCOVERY_TIMEOUT 60)
endfunction()

# norvalis_qt_test_library(): the target norvalis_qt_test, Qt's test library for the test
# programs. Qt's own target also defines, per program, the folders of its sources and build
# (for QFINDTESTDATA, which no test here uses); those differ from program to program and would
# keep the test programs from sharing one precompiled header (Precompiled.cmake).
function(norvalis_qt_test_library)
  if(TARGET norvalis_qt_test)
    return()
  endif()
  find_package(Qt6 REQUIRED COMPONENTS Test Widgets)
  get_target_property(includes Qt6::Test INTERFACE_INCLUDE_DIRECTORIES)
  add_library(norvalis_qt_test INTERFACE)
  target_link_libraries(norvalis_qt_test INTERFACE "$<LINK_ONLY:Qt6::Test>" Qt6::Widgets)
  target_include_directories(norvalis_qt_test SYSTEM INTERFACE ${includes})
endfunction()

# norvalis_processor_tests(<Library> LINK ...)
# The tests of a processor library from its tests/*_test.cpp, as "<library>_tests" (lower case),
# with the harness, the record-mask check and the dialog driver, and the built library's path as
# <LIBRARY>_LIBRARY (upper case).
function(norvalis_processor_tests library)
  cmake_parse_arguments(ARG "" "" "LINK" ${ARGN})
  string(TOLOWER ${library} lower)
  string(TOUPPER ${library} upper)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*_test.cpp)
  if(NOT sources)
    return()
  endif()
  norvalis_test(${lower}_tests SOURCES ${sources}
    LINK ${ARG_LINK} korvund_testing procframe_testing platform_qt ${CMAKE_DL_LIBS})
  add_dependencies(${lower}_tests ${library})
  target_compile_definitions(${lower}_tests PRIVATE ${upper}_LIBRARY="$<TARGET_FILE:${library}>")
endfunction()

# norvalis_benchmark(<name> SOURCES ... LINK ...)
function(norvalis_benchmark name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINK" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LINK} benchmark::benchmark benchmark::benchmark_main)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/bench/include)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/bench")
  set_target_properties(${name} PROPERTIES INSTALL_RPATH "${NORVALIS_BIN_DIR}")
endfunction()

# norvalis_bench_beside_opencv(<target> [COMPONENTS ...])
# Links the benchmark with OpenCV (core and imgproc, and the components named) and defines
# NORVALIS_BENCH_OPENCV=1 when OpenCV is installed (scripts/install-deps --bench); otherwise the
# benchmark builds without its peer. Only benchmarks link it.
function(norvalis_bench_beside_opencv target)
  cmake_parse_arguments(ARG "" "" "COMPONENTS" ${ARGN})
  if(NOT NORVALIS_BENCH_PEERS)
    return()
  endif()
  find_package(OpenCV QUIET COMPONENTS core imgproc ${ARG_COMPONENTS})
  if(OpenCV_FOUND)
    target_compile_definitions(${target} PRIVATE NORVALIS_BENCH_OPENCV=1)
    target_include_directories(${target} SYSTEM PRIVATE ${OpenCV_INCLUDE_DIRS})
    target_link_libraries(${target} PRIVATE ${OpenCV_LIBS})
  endif()
endfunction()

# norvalis_add_subdirectories(): adds every subfolder of the current folder that has a
# CMakeLists.txt, so a new library or benchmark folder needs no edit here.
function(norvalis_add_subdirectories)
  file(GLOB dirs LIST_DIRECTORIES true CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*)
  foreach(dir ${dirs})
    if(IS_DIRECTORY ${dir} AND EXISTS ${dir}/CMakeLists.txt)
      add_subdirectory(${dir})
    endif()
  endforeach()
endfunction()

# norvalis_linked_targets(<target> <out>): every library the target links, directly or through
# another target of the tree, as the link lists name them.
function(norvalis_linked_targets target out)
  set(pending ${target})
  set(seen "")
  set(found "")
  while(pending)
    list(POP_FRONT pending current)
    if(current IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${current})
    if(NOT TARGET ${current})
      continue()
    endif()
    get_target_property(libs ${current} LINK_LIBRARIES)
    get_target_property(ilibs ${current} INTERFACE_LINK_LIBRARIES)
    foreach(lib IN LISTS libs ilibs)
      string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" lib "${lib}")
      if(lib AND NOT lib MATCHES "-NOTFOUND$")
        list(APPEND found ${lib})
        list(APPEND pending ${lib})
      endif()
    endforeach()
  endwhile()
  list(REMOVE_DUPLICATES found)
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

# norvalis_forbid_qt(<target>): stops the configuration when the target links a Qt target,
# directly or through another target, so that a library meant to run without Qt stays so.
function(norvalis_forbid_qt target)
  norvalis_linked_targets(${target} libs)
  foreach(lib IN LISTS libs)
    if(lib MATCHES "^Qt[0-9]*::" OR lib MATCHES "(^|/)libQt[0-9]")
      message(FATAL_ERROR "${target} must not link Qt, but it links ${lib}")
    endif()
  endforeach()
endfunction()

# norvalis_all_targets(<out>): every target defined in the tree so far, for the passes that
# adjust all of them once they are defined.
function(norvalis_all_targets out)
  set(all "")
  set(dirs ${CMAKE_SOURCE_DIR})
  while(dirs)
    list(POP_FRONT dirs dir)
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    list(APPEND dirs ${subdirs})
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    list(APPEND all ${targets})
  endwhile()
  set(${out} "${all}" PARENT_SCOPE)
endfunction()
