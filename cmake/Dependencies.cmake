# GoogleTest from Debian's source; zlib from the system (natively) or Debian's MinGW package;
# libjpeg from the system (natively) or the MinGW build that scripts/setup makes; minizip compiled
# here, in every build, from the zlib source package that scripts/setup fetches, so that native
# tests check the same archive reader the Windows programs ship.
set(MELVISK_DEPS_ROOT "/opt/melvisk-deps" CACHE PATH "What scripts/setup fetched and built (DEPS_ROOT)")

set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(gtest_disable_pthreads OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)

file(GLOB minizip_folders LIST_DIRECTORIES true "${MELVISK_DEPS_ROOT}/src/zlib-*/contrib/minizip")
list(SORT minizip_folders)
list(GET minizip_folders 0 minizip_folder)
if(NOT EXISTS "${minizip_folder}/unzip.c")
  message(FATAL_ERROR "No zlib source with minizip under ${MELVISK_DEPS_ROOT}/src: run scripts/setup")
endif()
# Included as <minizip/unzip.h>, as the system's package lays it out.
set(minizip_include ${CMAKE_BINARY_DIR}/deps/include)
foreach(header unzip.h ioapi.h iowin32.h)
  configure_file(${minizip_folder}/${header} ${minizip_include}/minizip/${header} COPYONLY)
endforeach()
set(minizip_sources ${minizip_folder}/unzip.c ${minizip_folder}/ioapi.c)
if(MELVISK_WINDOWS)
  list(APPEND minizip_sources ${minizip_folder}/iowin32.c)
endif()
add_library(deps_minizip STATIC ${minizip_sources})
target_include_directories(deps_minizip PUBLIC ${minizip_include} PRIVATE ${minizip_folder})
# Someone else's code: its warnings are not ours to fix, and our -Werror is not for it.
target_compile_options(deps_minizip PRIVATE -w)

if(MELVISK_WINDOWS)
  set(mingw_deps ${MELVISK_DEPS_ROOT}/${MINGW_TRIPLE})
  add_library(deps_zlib INTERFACE)
  target_link_libraries(deps_zlib INTERFACE /usr/${MINGW_TRIPLE}/lib/libz.a)

  add_library(deps_jpeg INTERFACE)
  target_include_directories(deps_jpeg SYSTEM INTERFACE ${mingw_deps}/include)
  target_link_libraries(deps_jpeg INTERFACE ${mingw_deps}/lib/libjpeg.a)
else()
  find_package(ZLIB REQUIRED)
  add_library(deps_zlib INTERFACE)
  target_link_libraries(deps_zlib INTERFACE ZLIB::ZLIB)

  find_package(JPEG REQUIRED)
  add_library(deps_jpeg INTERFACE)
  target_link_libraries(deps_jpeg INTERFACE JPEG::JPEG)
endif()
target_link_libraries(deps_minizip PUBLIC deps_zlib)
