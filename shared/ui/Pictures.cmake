# Pictures the windows need are made at build time (we ship no picture from anywhere else):
#   melvisk_generate_picture(<output file> <ImageMagick convert arguments...>)
# writes <output file> (relative paths land in the current binary folder) with
# `convert <arguments> <output file>` and adds it to the target melvisk_pictures, which every
# program that shows pictures depends on. Example:
#   melvisk_generate_picture(bg.jpg -size 376x213 gradient:#f4f4fa-#d8d8e6)
find_program(MELVISK_CONVERT convert)
if(NOT TARGET melvisk_pictures)
  add_custom_target(melvisk_pictures ALL)
endif()

function(melvisk_generate_picture output)
  if(NOT MELVISK_CONVERT)
    message(FATAL_ERROR "ImageMagick's convert is needed to make pictures (scripts/setup installs it)")
  endif()
  if(NOT IS_ABSOLUTE "${output}")
    set(output "${CMAKE_CURRENT_BINARY_DIR}/${output}")
  endif()
  get_filename_component(dir "${output}" DIRECTORY)
  add_custom_command(OUTPUT "${output}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${dir}"
    COMMAND ${MELVISK_CONVERT} ${ARGN} "${output}"
    COMMENT "Making picture ${output}"
    VERBATIM)
  string(MAKE_C_IDENTIFIER "${output}" stem)
  add_custom_target(picture_${stem} DEPENDS "${output}")
  add_dependencies(melvisk_pictures picture_${stem})
endfunction()
