# Precompiled headers, so that a target parses the heavy system headers once instead of once per
# source file: GoogleTest and the standard library in a test program, Qt's headers in every
# target whose sources use Qt. Most of a test file's or a widget file's compile time is spent
# parsing those headers.
#
# Targets that compile alike share one header, so that a tree holds a handful of them instead of
# one per target (each takes 100 to 200 MB of disk and 10 to 20 s of compiling). The groups:
# test programs without Qt, test programs with Qt, and among the other targets those with Qt
# sources, by target type and compile options. A group's header is the union of the angle-bracket
# headers that its members' sources include directly: Qt's (<Q...>), the standard library's (no
# dot, no folder) and, for the test programs, GoogleTest. It is built by a small target of its
# own, which links every Qt module and library the members link so that every header is found.
#
# g++ takes a precompiled header when every macro it was made with is defined alike, and the
# members' own macros differ, but no system header tests them. Of the macros Qt defines per
# target, only QT_GUI_LIB and QT_WIDGETS_LIB are tested (by Qt's test headers): every test
# program with Qt links Qt Widgets, so both are always defined there; and the test programs link
# Qt's test library without its per-program folder macros (norvalis_test). A header that g++
# refuses would show as a warning (-Winvalid-pch) on every file of the target.
#
# In a test program every source gets the header; elsewhere only the sources that include Qt
# themselves, so that the vector kernels and the Qt-free bodies of a library keep their own,
# smaller preamble. Other compilers (clang for the fuzzing build) check the macros more strictly
# and go without.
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

# Sorts one target into its group (see above): appends the target, its headers and the libraries
# it links to the group's lists in the caller's scope, and the group's name to `groups`.
function(norvalis_pch_classify target)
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

  get_target_property(options ${target} COMPILE_OPTIONS)
  if(NOT options)
    set(options "")
  endif()
  # The symbol visibility is not checked by g++, but a header made with another one gives the
  # types it declares that visibility.
  get_target_property(visibility ${target} CXX_VISIBILITY_PRESET)
  if(is_test)
    if(qt_all)
      set(kind test_qt)
      target_link_libraries(${target} PRIVATE Qt6::Widgets)
    else()
      set(kind test)
    endif()
    set(headers <gtest/gtest.h> ${std_all} ${qt_all})
  elseif(qt_sources)
    if(type STREQUAL "EXECUTABLE")
      set(kind program_qt)
    else()
      set(kind library_qt)
    endif()
    set(headers ${std_all} ${qt_all})
    if(other_sources)
      set_source_files_properties(${other_sources} TARGET_DIRECTORY ${target}
                                  PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
    endif()
  else()
    return()
  endif()

  # Qt defines a macro for every module a target links, and g++ takes a precompiled header only
  # where each macro it was made with is defined alike. The group's header is made with the
  # macros of Qt's base modules alone (the highest of Core, Gui and Widgets that the member
  # links), so the members are grouped by that module and by their options.
  norvalis_linked_targets(${target} libs)
  set(qt_base "")
  foreach(module Core Gui Widgets)
    if("Qt6::${module}" IN_LIST libs)
      set(qt_base ${module})
    endif()
  endforeach()
  if(kind STREQUAL "test_qt")
    set(qt_base Widgets)
  endif()
  string(MD5 options_hash "${options}|${visibility}")
  string(SUBSTRING "${options_hash}" 0 8 options_hash)
  set(group norvalis_pch_${kind}${qt_base}_${options_hash})
  if(NOT group IN_LIST groups)
    list(APPEND groups ${group})
    set(groups "${groups}" PARENT_SCOPE)
    set(${group}_options "${options}" PARENT_SCOPE)
    set(${group}_visibility "${visibility}" PARENT_SCOPE)
    set(${group}_type "${type}" PARENT_SCOPE)
    set(${group}_qt_base "${qt_base}" PARENT_SCOPE)
  endif()
  list(APPEND ${group}_members ${target})
  list(APPEND ${group}_headers ${headers})
  list(APPEND ${group}_libs ${libs})
  set(${group}_members "${${group}_members}" PARENT_SCOPE)
  set(${group}_headers "${${group}_headers}" PARENT_SCOPE)
  set(${group}_libs "${${group}_libs}" PARENT_SCOPE)
endfunction()

# Builds one group's header in a target of its own and lets every member reuse it.
function(norvalis_pch_build group)
  set(headers ${${group}_headers})
  list(REMOVE_DUPLICATES headers)
  list(SORT headers)
  # What the headers need: Qt's base module with its macros, the include folders and libraries
  # alone of the other Qt modules, and GoogleTest.
  set(libs "")
  if(${group}_qt_base)
    list(APPEND libs Qt6::${${group}_qt_base})
  endif()
  set(includes "")
  set(link_only "")
  foreach(lib IN LISTS ${group}_libs)
    if(lib STREQUAL "GTest::gtest")
      list(APPEND libs ${lib})
    elseif(lib MATCHES "^Qt6::(.+)$")
      if(NOT TARGET ${lib})
        find_package(Qt6 REQUIRED COMPONENTS ${CMAKE_MATCH_1})
      endif()
      get_target_property(dirs ${lib} INTERFACE_INCLUDE_DIRECTORIES)
      if(dirs)
        list(APPEND includes ${dirs})
      endif()
      list(APPEND link_only "$<LINK_ONLY:${lib}>")
    endif()
  endforeach()
  list(REMOVE_DUPLICATES libs)
  list(REMOVE_DUPLICATES includes)
  list(REMOVE_DUPLICATES link_only)

  set(source "${CMAKE_BINARY_DIR}/pch/${group}.cpp")
  if(${group}_type STREQUAL "EXECUTABLE")
    file(CONFIGURE OUTPUT "${source}" CONTENT "int main() { return 0; }\n")
    add_executable(${group} EXCLUDE_FROM_ALL "${source}")
  else()
    file(CONFIGURE OUTPUT "${source}" CONTENT "// Builds a shared precompiled header.\n")
    add_library(${group} OBJECT EXCLUDE_FROM_ALL "${source}")
  endif()
  target_link_libraries(${group} PRIVATE ${libs})
  target_include_directories(${group} SYSTEM PRIVATE ${includes})
  set_target_properties(${group} PROPERTIES CXX_VISIBILITY_PRESET "${${group}_visibility}")
  if(${group}_options)
    target_compile_options(${group} PRIVATE ${${group}_options})
  endif()
  target_precompile_headers(${group} PRIVATE ${headers})
  # Unoptimised code keeps the static functions of every header it includes, so a program
  # that takes the group's header links every Qt module whose headers are in it.
  if(${group}_type STREQUAL "EXECUTABLE")
    target_link_libraries(${group} PRIVATE ${link_only})
  endif()
  foreach(member IN LISTS ${group}_members)
    target_precompile_headers(${member} REUSE_FROM ${group})
    if(${group}_type STREQUAL "EXECUTABLE")
      target_link_libraries(${member} PRIVATE ${link_only})
    endif()
  endforeach()
endfunction()

# Gives every target of the tree its precompiled header; called once all targets are defined.
function(norvalis_precompile_headers)
  if(NOT NORVALIS_PCH OR NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    return()
  endif()
  find_package(Qt6 REQUIRED COMPONENTS Widgets)  # test programs with Qt link it (see below)
  norvalis_all_targets(targets)
  set(groups "")
  foreach(target ${targets})
    norvalis_pch_classify(${target})
  endforeach()
  foreach(group IN LISTS groups)
    norvalis_pch_build(${group})
  endforeach()
endfunction()
