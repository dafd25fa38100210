# The processor database of the program folder, written by the build.
#
# norvalis_describe_libraries(): the target processor_database (part of every build) writes
# ProcMain.npi and ProcMain.npd into build/bin from the libraries there, as the program's first
# start would, so that a copy of build/bin is an install that starts without writing anything.
# The database lists every shared library of the folder, processor library or not, with its file
# time: the step therefore runs after all of them are linked and again whenever one of them is
# linked anew. Call it once every target is defined.
function(norvalis_describe_libraries)
  norvalis_all_targets(targets)
  set(libraries "")
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "SHARED_LIBRARY" OR type STREQUAL "MODULE_LIBRARY")
      get_target_property(folder ${target} LIBRARY_OUTPUT_DIRECTORY)
      if(folder STREQUAL NORVALIS_BIN_DIR)
        list(APPEND libraries ${target})
      endif()
    endif()
  endforeach()
  # Under the sanitizers the step leaves the leak check to the tests: what a library allocated
  # once and never freed is reported after the library is unloaded, without a name to excuse it
  # by, and would fail the build.
  set(environment "")
  if(NORVALIS_SANITIZE OR NORVALIS_FUZZ)
    set(environment ${CMAKE_COMMAND} -E env "ASAN_OPTIONS=detect_leaks=0")
  endif()
  set(files ${NORVALIS_BIN_DIR}/ProcMain.npi ${NORVALIS_BIN_DIR}/ProcMain.npd)
  add_custom_command(OUTPUT ${files}
    COMMAND ${environment} $<TARGET_FILE:norvalis_describe_libraries> ${NORVALIS_BIN_DIR}
    DEPENDS norvalis_describe_libraries ${libraries}
    COMMENT "Describing the libraries of bin/ in ProcMain.npi and ProcMain.npd"
    VERBATIM)
  add_custom_target(processor_database ALL DEPENDS ${files})
endfunction()
