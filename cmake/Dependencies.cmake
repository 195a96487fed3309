# Every third-party library comes from a Debian package; imported targets keep their headers -isystem.
find_package(PkgConfig REQUIRED)
find_package(SDL2 2.26 CONFIG REQUIRED)
find_package(SDL2_mixer 2.6 CONFIG REQUIRED)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
# Debian's BulletConfig.cmake is broken; the pkg-config module works.
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
# Goal clips: FFmpeg's encoders and MP4 writer.
pkg_check_modules(LIBAV REQUIRED IMPORTED_TARGET libavcodec libavformat libavutil libswscale)
find_package(Threads REQUIRED)
# Phones as seat buttons: the local server and the QR code of its link.
pkg_check_modules(LWS REQUIRED IMPORTED_TARGET libwebsockets)
pkg_check_modules(QRENCODE REQUIRED IMPORTED_TARGET libqrencode)
find_package(glm CONFIG REQUIRED)
find_package(nlohmann_json 3.11 CONFIG REQUIRED)
find_package(ZLIB REQUIRED)
if(BUMPBALL_TESTS)
  find_package(GTest CONFIG REQUIRED)
endif()
if(BUMPBALL_BENCH)
  find_package(benchmark CONFIG REQUIRED)
endif()
