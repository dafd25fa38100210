# norvalis_bench_beside_opencv(<target> [COMPONENTS ...])
# Links the benchmark with OpenCV (core and imgproc, and the components named) and defines
# NORVALIS_BENCH_OPENCV=1 when OpenCV is installed (scripts/install-deps --bench); otherwise the
# benchmark builds without its peer.
function(norvalis_bench_beside_opencv target)
  cmake_parse_arguments(ARG "" "" "COMPONENTS" ${ARGN})
  find_package(OpenCV QUIET COMPONENTS core imgproc ${ARG_COMPONENTS})
  if(OpenCV_FOUND)
    target_compile_definitions(${target} PRIVATE NORVALIS_BENCH_OPENCV=1)
    target_include_directories(${target} SYSTEM PRIVATE ${OpenCV_INCLUDE_DIRS})
    target_link_libraries(${target} PRIVATE ${OpenCV_LIBS})
  endif()
endfunction()
