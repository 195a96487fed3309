# cmake -DBUMPBALL=<game> -DPIN=<file> [-DREFRESH=ON] -P cmake/PinnedMatch.cmake
# Plays the pinned seeded match in a process of its own and compares what was played (scores, goal
# times, kicks, bumps, stuns; not the wall-clock figures) with the line kept in PIN. REFRESH=ON
# writes the line played into PIN instead.
cmake_minimum_required(VERSION 3.25)
set(args --simulate --seed 7 --matches 1)
execute_process(COMMAND ${BUMPBALL} ${args} OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE code)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "pinned match: `bumpball ${args}` exited with ${code}:\n${err}")
endif()
string(REGEX REPLACE "\n.*" "" played "${out}")
# The wall-clock time is the machine's, not the match's.
string(REGEX REPLACE ",\"wall_s\":[^,}]*" "" played "${played}")

string(REPLACE ";" " " shown "${args}")
set(refresh "cmake -DBUMPBALL=${BUMPBALL} -DPIN=${PIN} -DREFRESH=ON -P ${CMAKE_CURRENT_LIST_FILE}")
if(REFRESH)
  file(WRITE ${PIN} "${played}\n")
  message(STATUS "pinned match: ${PIN} now holds ${played}")
  return()
endif()
file(READ ${PIN} pinned)
string(STRIP "${pinned}" pinned)
if(NOT played STREQUAL pinned)
  message(FATAL_ERROR "pinned match: `bumpball ${shown}` no longer plays the match pinned in ${PIN}.\n"
    "pinned: ${pinned}\nplayed: ${played}\n"
    "If play changed on purpose, look at the new match and refresh the pin with\n  ${refresh}")
endif()
message(STATUS "pinned match: played as pinned")
