# Installing the game and packing it as a Debian package (`make package`).
# Layout under the prefix: games/bumpball, share/bumpball/ (the authored data, found from the
# binary's own path), the launcher, AppStream data, icons, man page and copyright notes.
include(GNUInstallDirs)

set(BB_DIST ${CMAKE_SOURCE_DIR}/dist/linux)
set(BB_APP_ID net.bumpball.Bumpball)
set(BB_RELEASE_OUT ${CMAKE_BINARY_DIR}/release)
file(MAKE_DIRECTORY ${BB_RELEASE_OUT})

configure_file(${BB_DIST}/${BB_APP_ID}.metainfo.xml ${BB_RELEASE_OUT}/${BB_APP_ID}.metainfo.xml @ONLY)

# Debian wants manual pages and changelogs compressed, and byte-identical from build to build.
find_program(BB_GZIP gzip REQUIRED)
add_custom_command(OUTPUT ${BB_RELEASE_OUT}/bumpball.6.gz
  COMMAND ${BB_GZIP} -9nc ${BB_DIST}/bumpball.6 > ${BB_RELEASE_OUT}/bumpball.6.gz
  DEPENDS ${BB_DIST}/bumpball.6 VERBATIM)
add_custom_command(OUTPUT ${BB_RELEASE_OUT}/changelog.gz
  COMMAND ${BB_GZIP} -9nc ${BB_DIST}/changelog > ${BB_RELEASE_OUT}/changelog.gz
  DEPENDS ${BB_DIST}/changelog VERBATIM)
add_custom_target(release_files ALL DEPENDS ${BB_RELEASE_OUT}/bumpball.6.gz ${BB_RELEASE_OUT}/changelog.gz)

if(TARGET bumpball)
  # Debian keeps games in games/, beside bin/.
  install(TARGETS bumpball RUNTIME DESTINATION games)
endif()
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/bumpball PATTERN "*.md" EXCLUDE)
install(FILES ${BB_DIST}/${BB_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${BB_RELEASE_OUT}/${BB_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 48 128 256)
  install(FILES ${BB_DIST}/icons/bumpball-${size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME bumpball.png)
endforeach()
install(FILES ${BB_RELEASE_OUT}/bumpball.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${BB_DIST}/copyright ${BB_RELEASE_OUT}/changelog.gz DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/bumpball)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME bumpball)
set(CPACK_PACKAGE_VENDOR "The Bumpball developers")
set(CPACK_PACKAGE_CONTACT "The Bumpball developers <bumpball@bumpball.net>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "football for up to four players on one screen")
set(CPACK_PACKAGE_DESCRIPTION "A local-multiplayer party game: up to four people share one screen and
play football with heavy, round characters. Each player steers with a single
button: up, the character spins; held, it drives ahead. The computer plays the
empty seats.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://bumpball.net")
# Library dependencies come from what the binary links; the fonts are read at run time.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-comfortaa | fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri, libegl-mesa0")
include(CPack)

if(BUMPBALL_TESTS)
  add_test(NAME release.man_page_covers_every_option
    COMMAND ${CMAKE_SOURCE_DIR}/scripts/check-man-page.sh $<TARGET_FILE:bumpball> ${BB_DIST}/bumpball.6)
  find_program(BB_APPSTREAMCLI appstreamcli)
  if(BB_APPSTREAMCLI)
    add_test(NAME release.metainfo_validates
      COMMAND ${BB_APPSTREAMCLI} validate --no-net ${BB_RELEASE_OUT}/${BB_APP_ID}.metainfo.xml)
  endif()
  find_program(BB_DESKTOP_VALIDATE desktop-file-validate)
  if(BB_DESKTOP_VALIDATE)
    add_test(NAME release.desktop_file_validates COMMAND ${BB_DESKTOP_VALIDATE} ${BB_DIST}/${BB_APP_ID}.desktop)
  endif()
  # Pack once into a folder of the test's own, then install that package into a throwaway root
  # and play from there. Sanitizer builds skip it: their binary is not what players get.
  find_program(BB_DPKG_DEB dpkg-deb)
  find_program(BB_DPKG_SHLIBDEPS dpkg-shlibdeps)
  if(BB_DPKG_DEB AND BB_DPKG_SHLIBDEPS AND NOT BUMPBALL_SANITIZE)
    set(pack_dir ${CMAKE_BINARY_DIR}/package-test)
    add_test(NAME release.package_builds
      COMMAND ${CMAKE_COMMAND} -E env --unset=DESTDIR
        ${CMAKE_CPACK_COMMAND} --config ${CMAKE_BINARY_DIR}/CPackConfig.cmake -B ${pack_dir})
    set_tests_properties(release.package_builds PROPERTIES FIXTURES_SETUP deb_package TIMEOUT 300)
    add_test(NAME release.package_installs_and_plays
      COMMAND ${CMAKE_SOURCE_DIR}/scripts/check-package.sh ${pack_dir} ${CMAKE_SOURCE_DIR})
    set_tests_properties(release.package_installs_and_plays PROPERTIES FIXTURES_REQUIRED deb_package TIMEOUT 300)
  endif()
endif()
