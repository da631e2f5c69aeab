# GoogleTest from Debian's source; zlib, minizip and libjpeg from the system (natively)
# or from the MinGW builds that scripts/setup makes.
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(gtest_disable_pthreads OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)

if(MELVISK_WINDOWS)
  add_library(deps_zlib INTERFACE)
  target_link_libraries(deps_zlib INTERFACE /usr/${MINGW_TRIPLE}/lib/libz.a)

  add_library(deps_minizip INTERFACE)
  target_include_directories(deps_minizip INTERFACE ${DEPS_ROOT}/include)
  target_link_libraries(deps_minizip INTERFACE ${DEPS_ROOT}/lib/libminizip.a deps_zlib)

  add_library(deps_jpeg INTERFACE)
  target_include_directories(deps_jpeg INTERFACE ${DEPS_ROOT}/include)
  target_link_libraries(deps_jpeg INTERFACE ${DEPS_ROOT}/lib/libjpeg.a)
else()
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(MINIZIP REQUIRED IMPORTED_TARGET minizip)
  add_library(deps_minizip INTERFACE)
  target_link_libraries(deps_minizip INTERFACE PkgConfig::MINIZIP)
  # Debian's header lives in include/minizip; the Windows build includes it the same way.
  target_include_directories(deps_minizip INTERFACE /usr/include)

  find_package(JPEG REQUIRED)
  add_library(deps_jpeg INTERFACE)
  target_link_libraries(deps_jpeg INTERFACE JPEG::JPEG)
endif()
