# The Windows build assembles one program folder, laid out as a user's installed copy: every
# program, library and picture of the system side by side (MELVISK_PROGRAM_FOLDER, "Melvisk" in
# the build tree). Test stand-ins never go there.
#   melvisk_add_to_program_folder(<target> [FILES <file>...] [MADE_FILES <file>...]
#                                 [DIRECTORIES <folder>...])
#       the target's file and its files; MADE_FILES and the folders are made by the target's own
#       build steps (so not watched for changes); each folder goes in whole, under its own name
#   melvisk_add_files_to_program_folder(<name> FILES <file>... [DEPENDS <target>...])
# Programs and libraries go in stripped, as a user installs them; the build tree keeps them with
# their debug information for debugging.
set(MELVISK_PROGRAM_FOLDER ${CMAKE_BINARY_DIR}/Melvisk)

function(melvisk_copy_to_program_folder name)
  cmake_parse_arguments(P "" "" "SOURCES;MADE_FILES;DIRECTORIES;DEPENDS;STRIPPED" ${ARGN})
  if(NOT MELVISK_WINDOWS)
    return()
  endif()
  if(NOT TARGET melvisk_program_folder)
    add_custom_target(melvisk_program_folder ALL)
  endif()
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${name}.program-folder.stamp)
  set(extra_copies)
  foreach(file IN LISTS P_MADE_FILES)
    list(APPEND extra_copies COMMAND ${CMAKE_COMMAND} -E copy_if_different ${file} ${MELVISK_PROGRAM_FOLDER})
  endforeach()
  set(strip_commands)
  foreach(file_name IN LISTS P_STRIPPED)
    list(APPEND strip_commands COMMAND ${CMAKE_STRIP} --strip-all ${MELVISK_PROGRAM_FOLDER}/${file_name})
  endforeach()
  foreach(folder IN LISTS P_DIRECTORIES)
    get_filename_component(folder_name ${folder} NAME)
    list(APPEND extra_copies COMMAND ${CMAKE_COMMAND} -E copy_directory ${folder}
         ${MELVISK_PROGRAM_FOLDER}/${folder_name})
  endforeach()
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${MELVISK_PROGRAM_FOLDER}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${P_SOURCES} ${MELVISK_PROGRAM_FOLDER}
    ${extra_copies}
    ${strip_commands}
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
  cmake_parse_arguments(P "" "" "FILES;MADE_FILES;DIRECTORIES" ${ARGN})
  melvisk_copy_to_program_folder(${target} SOURCES $<TARGET_FILE:${target}> ${P_FILES} MADE_FILES ${P_MADE_FILES}
                                 DIRECTORIES ${P_DIRECTORIES} DEPENDS ${target} melvisk_pictures
                                 STRIPPED $<TARGET_FILE_NAME:${target}>)
endfunction()

function(melvisk_add_files_to_program_folder name)
  cmake_parse_arguments(P "" "" "FILES;DEPENDS" ${ARGN})
  melvisk_copy_to_program_folder(${name} SOURCES ${P_FILES} DEPENDS ${P_DEPENDS})
endfunction()
