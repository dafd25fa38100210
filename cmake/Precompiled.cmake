# Precompiled headers, so that a target parses the heavy system headers once instead of once per
# source file: GoogleTest and the standard library in a test program, Qt's headers in every
# target whose sources use Qt. Most of a test file's or a widget file's compile time is spent
# parsing those headers.
#
# A target's precompiled header is the union of the angle-bracket headers that its own sources
# include directly: Qt's (<Q...>), the standard library's (no dot, no folder) and, in a test
# program, GoogleTest. Every header in that union is known to compile with the target's flags
# and include paths, since one of its sources includes it. In a test program every source gets
# the header; elsewhere only the sources that include Qt themselves, so that the vector kernels
# and the Qt-free bodies of a library keep their own, smaller preamble.
#
# NORVALIS_PCH=OFF turns it off (for instance to check that every file includes what it uses).
option(NORVALIS_PCH "Precompile the system headers of test programs and Qt code" ON)

# The angle-bracket headers `source` includes directly, in `out_qt` and `out_std`.
function(norvalis_pch_scan source out_qt out_std)
  set(qt "")
  set(std "")
  if(EXISTS "${source}")
    file(STRINGS "${source}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*<[^>]+>")
    foreach(line IN LISTS lines)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*<([^>]+)>.*$" "\\1" header "${line}")
      if(header MATCHES "^Q[A-Za-z0-9]+(/Q[A-Za-z0-9]+)?$")
        list(APPEND qt "<${header}>")
      elseif(header MATCHES "^[a-z_]+$")
        list(APPEND std "<${header}>")
      endif()
    endforeach()
  endif()
  set(${out_qt} "${qt}" PARENT_SCOPE)
  set(${out_std} "${std}" PARENT_SCOPE)
endfunction()

# Gives one target its precompiled header (see above).
function(norvalis_precompile_target target)
  get_target_property(type ${target} TYPE)
  if(NOT type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY)$")
    return()
  endif()
  get_target_property(sources ${target} SOURCES)
  get_target_property(source_dir ${target} SOURCE_DIR)
  get_target_property(is_test ${target} NORVALIS_TEST)
  set(qt_all "")
  set(std_all "")
  set(qt_sources "")
  set(other_sources "")
  foreach(source IN LISTS sources)
    if(NOT source MATCHES "\\.(cpp|cc|cxx)$" OR source MATCHES "^\\$<")
      continue()
    endif()
    cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY "${source_dir}" OUTPUT_VARIABLE path)
    norvalis_pch_scan("${path}" qt std)
    if(qt)
      list(APPEND qt_all ${qt})
      list(APPEND std_all ${std})
      list(APPEND qt_sources "${source}")
    else()
      if(is_test)
        list(APPEND std_all ${std})
      endif()
      list(APPEND other_sources "${source}")
    endif()
  endforeach()
  if(is_test)
    set(headers <gtest/gtest.h> ${std_all} ${qt_all})
  elseif(qt_sources)
    list(LENGTH qt_sources count)
    if(count LESS 2)  # one file gains nothing from a header of its own
      return()
    endif()
    set(headers ${std_all} ${qt_all})
    if(other_sources)
      set_source_files_properties(${other_sources} TARGET_DIRECTORY ${target}
                                  PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
    endif()
  else()
    return()
  endif()
  list(REMOVE_DUPLICATES headers)
  list(SORT headers)
  target_precompile_headers(${target} PRIVATE ${headers})
endfunction()

# Gives every target of the tree its precompiled header; called once all targets are defined.
function(norvalis_precompile_headers)
  if(NOT NORVALIS_PCH)
    return()
  endif()
  norvalis_all_targets(targets)
  foreach(target ${targets})
    norvalis_precompile_target(${target})
  endforeach()
endfunction()
