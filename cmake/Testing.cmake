# Unit tests sit beside the code. Natively every test case is its own ctest entry;
# Windows test programs run whole through the Wine emulator (tests/wine/run-under-wine).
include(GoogleTest)

# TIMEOUT (seconds) bounds each native case of a program whose cases must stay quick, such as
# those that check that work on long inputs is linear.
function(melvisk_add_test name)
  cmake_parse_arguments(T "" "TIMEOUT" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest_main)
  if(MELVISK_WINDOWS)
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES LABELS "wine;${T_LABELS}" TIMEOUT 600)
  else()
    set(timeout)
    if(T_TIMEOUT)
      set(timeout TIMEOUT ${T_TIMEOUT})
    endif()
    gtest_discover_tests(${name} PROPERTIES ${timeout} LABELS "native;${T_LABELS}")
  endif()
endfunction()
