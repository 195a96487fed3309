# The game: one library from the game's folders (the settings records apart), the executable, and
# one test binary per folder.
# The game's folders are the ones cmake/LayerOrder.txt names above the engine; those that exist.
include(LayerOrder)
bb_read_layer_order(${CMAKE_SOURCE_DIR}/cmake/LayerOrder.txt order_folders order_levels order_allows)
set(BB_GAME_FOLDERS)
foreach(folder IN LISTS order_folders)
  if(NOT folder STREQUAL "engine" AND EXISTS ${CMAKE_SOURCE_DIR}/${folder})
    list(APPEND BB_GAME_FOLDERS ${folder})
  endif()
endforeach()

set(game_dirs)
foreach(folder IN LISTS BB_GAME_FOLDERS)
  list(APPEND game_dirs ${CMAKE_SOURCE_DIR}/${folder})
endforeach()
bb_collect_sources(game_sources ${game_dirs})
list(FILTER game_sources EXCLUDE REGEX "/app/main\\.cpp$")

get_property(engine_libs GLOBAL PROPERTY BB_ENGINE_LIBS)

# The settings-record reader and the records: they need neither a screen, a sound card nor the
# rest of the game, so the fuzz targets build on them alone.
file(GLOB records_sources CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/persistence/*.cpp ${CMAKE_SOURCE_DIR}/persistence/nrbf/*.cpp)
list(FILTER records_sources EXCLUDE REGEX "/(GameQuality|[A-Za-z]*RunState)\\.cpp$")
list(REMOVE_ITEM game_sources ${records_sources})
add_library(bumpball_records OBJECT ${records_sources})
target_include_directories(bumpball_records PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(bumpball_records PUBLIC bb_engine_core)
bb_warnings(bumpball_records)
bb_precompile(bumpball_records)
set_property(GLOBAL PROPERTY BB_DEPS_bumpball_records bb_engine_core)

# The match log's reader takes files from outside and needs nothing of the game: fuzzed alone.
set(matchlog_sources ${CMAKE_SOURCE_DIR}/scripted/MatchLog.cpp)
list(REMOVE_ITEM game_sources ${matchlog_sources})
add_library(bumpball_matchlog OBJECT ${matchlog_sources})
target_include_directories(bumpball_matchlog PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(bumpball_matchlog PUBLIC ZLIB::ZLIB)
bb_warnings(bumpball_matchlog)
set_property(GLOBAL PROPERTY BB_DEPS_bumpball_matchlog ZLIB::ZLIB)

add_library(bumpball_game OBJECT ${game_sources})
target_include_directories(bumpball_game PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(bumpball_game PUBLIC ${engine_libs} bumpball_records bumpball_matchlog)
target_compile_definitions(bumpball_game PUBLIC BUMPBALL_VERSION="${PROJECT_VERSION}"
  BUMPBALL_ASSETS_DIR="${BUMPBALL_ASSETS_DIR}")
bb_warnings(bumpball_game)
bb_precompile(bumpball_game)
set_property(GLOBAL PROPERTY BB_DEPS_bumpball_game ${engine_libs} bumpball_records bumpball_matchlog)

if(EXISTS ${CMAKE_SOURCE_DIR}/app/main.cpp)
  add_executable(bumpball ${CMAKE_SOURCE_DIR}/app/main.cpp)
  bb_link(bumpball bumpball_game)
  set_target_properties(bumpball PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
  add_dependencies(bumpball bumpball_video) # loaded from beside it when a clip is saved
  bb_warnings(bumpball)
  if(BUMPBALL_TESTS)
    add_test(NAME game.failures_give_exit_codes
      COMMAND ${CMAKE_SOURCE_DIR}/scripts/check-exit-codes.sh $<TARGET_FILE:bumpball> ${CMAKE_BINARY_DIR}/exit-codes)
    set_tests_properties(game.failures_give_exit_codes PROPERTIES TIMEOUT 120)
    # --phones as scripts use it: the join line, the page and socket behind it, the seat line.
    add_test(NAME game.phones_on_the_command_line
      COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/scripts/check-phones-cli.py $<TARGET_FILE:bumpball> ${CMAKE_BINARY_DIR}/phones-cli)
    set_tests_properties(game.phones_on_the_command_line PROPERTIES TIMEOUT 120 SKIP_RETURN_CODE 77)
    add_test(NAME game.matches_replay_from_their_logs
      COMMAND ${CMAKE_SOURCE_DIR}/scripts/check-replay.sh $<TARGET_FILE:bumpball> ${CMAKE_BINARY_DIR}/replay-check)
    set_tests_properties(game.matches_replay_from_their_logs PROPERTIES TIMEOUT 600)
  endif()
endif()

# Folders whose test cases still share fixed scratch paths; the others' cases run side by side.
set(BB_TESTS_SHARING_FOLDERS audio util services)
foreach(folder IN LISTS BB_GAME_FOLDERS)
  if(EXISTS ${CMAKE_SOURCE_DIR}/${folder}/tests)
    set(own OWN_FOLDERS)
    if(folder IN_LIST BB_TESTS_SHARING_FOLDERS)
      set(own)
    endif()
    bb_add_tests(test_${folder} DIR ${CMAKE_SOURCE_DIR}/${folder}/tests LIBS bumpball_game ${own})
  endif()
endforeach()
if(TARGET test_services)
  # The goal-clip tests live away from the game's binary: they load the video module by its path.
  target_compile_definitions(test_services PRIVATE BUMPBALL_VIDEO_MODULE="$<TARGET_FILE:bumpball_video>")
  add_dependencies(test_services bumpball_video)
endif()
if(TARGET test_presentation)
  # Pictures of the game for people to look at (build/presentation-pictures/); they assert nothing.
  add_custom_target(pictures COMMAND test_presentation --gtest_also_run_disabled_tests "--gtest_filter=MatchPhotos.*"
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR} USES_TERMINAL)
endif()

if(BUMPBALL_TESTS AND TARGET bumpball AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_BUILD_TYPE STREQUAL "Release"
   AND NOT BUMPBALL_SANITIZE)
  # One seeded match played by the game itself, compared with the line pinned beside the
  # simulator's tests; another compiler or optimisation may round differently, so only here.
  add_test(NAME PinnedMatch COMMAND ${CMAKE_COMMAND} -DBUMPBALL=$<TARGET_FILE:bumpball>
    -DPIN=${CMAKE_SOURCE_DIR}/scripted/tests/pinned-match.json -P ${CMAKE_SOURCE_DIR}/cmake/PinnedMatch.cmake)
endif()
if(BUMPBALL_TESTS)
  # No folder includes one above it (the order is in cmake/LayerOrder.txt).
  add_test(NAME LayerOrder COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_SOURCE_DIR}
    -P ${CMAKE_SOURCE_DIR}/cmake/CheckLayers.cmake)
endif()
