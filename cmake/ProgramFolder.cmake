# The Windows build assembles one program folder, laid out as a user's installed copy: every
# program, library and picture of the system side by side (MELVISK_PROGRAM_FOLDER, "Melvisk" in
# the build tree). Test stand-ins never go there.
#   melvisk_add_to_program_folder(<target> [FILES <file>...])   the target's file and its files
#   melvisk_add_files_to_program_folder(<name> FILES <file>... [DEPENDS <target>...])
set(MELVISK_PROGRAM_FOLDER ${CMAKE_BINARY_DIR}/Melvisk)

function(melvisk_copy_to_program_folder name)
  cmake_parse_arguments(P "" "" "SOURCES;DEPENDS" ${ARGN})
  if(NOT MELVISK_WINDOWS)
    return()
  endif()
  if(NOT TARGET melvisk_program_folder)
    add_custom_target(melvisk_program_folder ALL)
  endif()
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${name}.program-folder.stamp)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${MELVISK_PROGRAM_FOLDER}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${P_SOURCES} ${MELVISK_PROGRAM_FOLDER}
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${P_SOURCES} ${P_DEPENDS}
    COMMENT "Program folder: ${name}"
    VERBATIM)
  add_custom_target(${name}_in_program_folder DEPENDS ${stamp})
  if(P_DEPENDS)
    add_dependencies(${name}_in_program_folder ${P_DEPENDS})
  endif()
  add_dependencies(melvisk_program_folder ${name}_in_program_folder)
endfunction()

function(melvisk_add_to_program_folder target)
  cmake_parse_arguments(P "" "" "FILES" ${ARGN})
  melvisk_copy_to_program_folder(${target} SOURCES $<TARGET_FILE:${target}> ${P_FILES}
                                 DEPENDS ${target} melvisk_pictures)
endfunction()

function(melvisk_add_files_to_program_folder name)
  cmake_parse_arguments(P "" "" "FILES;DEPENDS" ${ARGN})
  melvisk_copy_to_program_folder(${name} SOURCES ${P_FILES} DEPENDS ${P_DEPENDS})
endfunction()
