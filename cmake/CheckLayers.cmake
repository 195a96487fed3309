# cmake -DSOURCE_DIR=<repo> -P cmake/CheckLayers.cmake
# Fails when a file includes a folder that sits above its own in cmake/LayerOrder.txt, or when a
# folder with code is missing from the order. Every broken include is listed with its place.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/LayerOrder.cmake)

set(order_file ${CMAKE_CURRENT_LIST_DIR}/LayerOrder.txt)
bb_read_layer_order(${order_file} folders levels allows)

# Folders that are not part of the layering.
set(outside bench fuzz tools cmake scripts assets dist)

set(problems)
file(GLOB top_entries RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*)
foreach(top IN LISTS top_entries)
  if(NOT IS_DIRECTORY ${SOURCE_DIR}/${top} OR top IN_LIST outside OR top MATCHES "^(\\.|build)")
    continue()
  endif()
  file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/${top}/*.h ${SOURCE_DIR}/${top}/*.cpp)
  list(FILTER sources EXCLUDE REGEX "/tests/")
  if(NOT sources)
    continue()
  endif()
  list(FIND folders ${top} index)
  if(index EQUAL -1)
    list(APPEND problems "${top}/ has code but no line in ${order_file}: add it there")
    continue()
  endif()
  list(GET levels ${index} own_level)
  foreach(source IN LISTS sources)
    file(STRINGS ${SOURCE_DIR}/${source} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"[A-Za-z0-9_]+/")
    foreach(line IN LISTS lines)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" included "${line}")
      string(REGEX REPLACE "/.*" "" to "${included}")
      list(FIND folders ${to} to_index)
      if(to_index EQUAL -1 OR to STREQUAL top)
        continue()
      endif()
      list(GET levels ${to_index} to_level)
      if(to_level LESS_EQUAL own_level)
        continue()
      endif()
      bb_layer_allowed(${source} ${to} "${allows}" allowed)
      if(NOT allowed)
        list(APPEND problems
          "${source} includes \"${included}\": ${top} (level ${own_level}) may not include ${to} (level ${to_level})")
      endif()
    endforeach()
  endforeach()
endforeach()

if(problems)
  list(JOIN problems "\n  " text)
  message(FATAL_ERROR "layer check: includes against the folder order in ${order_file}:\n  ${text}\n"
    "A lower folder never includes a higher one. Move the code down, or let the higher folder register "
    "with the lower one (start-up steps: app/StartupPlaceholders.h, per-run state: app/AppReset.h).")
endif()
list(LENGTH folders count)
message(STATUS "layer check: ${count} folders in order")
