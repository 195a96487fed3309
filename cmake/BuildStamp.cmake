# The commit and commit date of the build, for the build information the game shows.
set(BB_BUILD_STAMP ${CMAKE_BINARY_DIR}/generated/BuildStamp.cpp)
add_custom_target(build_stamp
  COMMAND ${CMAKE_COMMAND} -DSRC=${CMAKE_SOURCE_DIR} -DOUT=${BB_BUILD_STAMP} -P ${CMAKE_SOURCE_DIR}/cmake/WriteBuildStamp.cmake
  BYPRODUCTS ${BB_BUILD_STAMP}
  COMMENT "Build stamp" VERBATIM)
target_sources(bumpball_game PRIVATE ${BB_BUILD_STAMP})
add_dependencies(bumpball_game build_stamp)
