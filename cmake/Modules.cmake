# Helpers for the module layout: sources by folder, tests in each folder's tests/.
#
# Libraries are OBJECT libraries so that components registering themselves by type name
# (static registrars) always reach the executables. Object files only go to targets that
# link a library directly, so executables link every library they need with bb_link().

# bb_collect_sources(<out-var> <dir>...): every .cpp under the folders, tests excluded.
function(bb_collect_sources out)
  set(result)
  foreach(dir IN LISTS ARGN)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${dir}/*.cpp)
    list(FILTER found EXCLUDE REGEX "/tests/")
    list(APPEND result ${found})
  endforeach()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# bb_precompile(<target>): the shared precompiled header; compile time on two cores matters.
function(bb_precompile target)
  target_precompile_headers(${target} PRIVATE ${CMAKE_SOURCE_DIR}/cmake/pch.h)
endfunction()

# bb_engine_module(<name> LIBS <usage-libs>... ENGINE_DEPS <module>...)
# Creates bb_engine_<name> from the .cpp files of the current folder and its tests binary
# test_engine_<name> from tests/*.cpp.
function(bb_engine_module name)
  cmake_parse_arguments(ARG "" "" "LIBS;ENGINE_DEPS" ${ARGN})
  bb_collect_sources(sources ${CMAKE_CURRENT_SOURCE_DIR})
  set(target bb_engine_${name})
  add_library(${target} OBJECT ${sources})
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR})
  set(deps)
  foreach(dep IN LISTS ARG_ENGINE_DEPS)
    list(APPEND deps bb_engine_${dep})
  endforeach()
  target_link_libraries(${target} PUBLIC ${deps} ${ARG_LIBS})
  bb_warnings(${target})
  bb_precompile(${target})
  set_property(GLOBAL APPEND PROPERTY BB_ENGINE_LIBS ${target})
  set_property(GLOBAL PROPERTY BB_DEPS_${target} ${deps})
  if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/tests)
    bb_add_tests(test_engine_${name} DIR ${CMAKE_CURRENT_SOURCE_DIR}/tests LIBS ${target})
  endif()
endfunction()

# bb_link(<target> <lib>...): links the libraries and, for object libraries, everything they
# stand on, so that all object files reach the final link.
function(bb_link target)
  set(todo ${ARGN})
  set(done)
  while(todo)
    list(POP_FRONT todo lib)
    if(lib IN_LIST done)
      continue()
    endif()
    list(APPEND done ${lib})
    get_property(deps GLOBAL PROPERTY BB_DEPS_${lib})
    list(APPEND todo ${deps})
  endwhile()
  target_link_libraries(${target} PRIVATE ${done})
endfunction()

# bb_add_tests(<name> DIR <tests-dir> LIBS <libs>... [OWN_FOLDERS]): one GoogleTest binary per
# folder. OWN_FOLDERS: every case keeps to a scratch folder of its own, so cases run side by side.
function(bb_add_tests name)
  cmake_parse_arguments(ARG "OWN_FOLDERS" "DIR" "LIBS" ${ARGN})
  if(NOT BUMPBALL_TESTS)
    return()
  endif()
  file(GLOB_RECURSE test_sources CONFIGURE_DEPENDS ${ARG_DIR}/*.cpp)
  if(NOT test_sources)
    return()
  endif()
  add_executable(${name} ${test_sources})
  bb_link(${name} ${ARG_LIBS})
  target_link_libraries(${name} PRIVATE GTest::gtest_main GTest::gmock)
  target_precompile_headers(${name} PRIVATE ${CMAKE_SOURCE_DIR}/cmake/pch_test.h)
  target_compile_definitions(${name} PRIVATE BUMPBALL_ASSETS_DIR="${BUMPBALL_ASSETS_DIR}"
    BUMPBALL_TEST_TMP="${CMAKE_CURRENT_BINARY_DIR}/${name}-tmp")
  bb_warnings(${name})
  if(ARG_OWN_FOLDERS)
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES PROPERTIES TIMEOUT 300)
  else()
    # Cases of one binary share its scratch folder, so they never run at the same time.
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES PROPERTIES TIMEOUT 300 RESOURCE_LOCK ${name})
  endif()
endfunction()
