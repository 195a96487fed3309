# Run at every build (cmake -P): writes the commit and its date into OUT, touching the file only
# when they changed so nothing recompiles otherwise. Outside a git checkout both stay unknown.
set(commit "unknown")
set(date "")
find_package(Git QUIET)
if(GIT_FOUND)
  execute_process(COMMAND ${GIT_EXECUTABLE} rev-parse --short=12 HEAD WORKING_DIRECTORY ${SRC}
    OUTPUT_VARIABLE head RESULT_VARIABLE head_rc OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  if(head_rc EQUAL 0 AND head)
    set(commit ${head})
    execute_process(COMMAND ${GIT_EXECUTABLE} log -1 --format=%cs HEAD WORKING_DIRECTORY ${SRC}
      OUTPUT_VARIABLE date OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  endif()
endif()
set(text "// Written by the build: the commit this game was built from.\n#include \"services/BuildStamp.h\"\n\nconst char* BuildStamp::commit() { return \"${commit}\"; }\nconst char* BuildStamp::commitDate() { return \"${date}\"; }\n")
if(EXISTS ${OUT})
  file(READ ${OUT} old)
endif()
if(NOT old STREQUAL text)
  file(WRITE ${OUT} "${text}")
endif()
