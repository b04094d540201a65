# suite_test(NAME <exe> LABEL <label> LIBS <targets...>)
# Builds every *.cpp of the calling tests/ folder into one GoogleTest executable.
function(suite_test)
  if(NOT VUZ_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(ST "" "NAME;LABEL" "LIBS" ${ARGN})
  file(GLOB _src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${ST_NAME} ${_src})
  target_link_libraries(${ST_NAME} PRIVATE suite_flags ${ST_LIBS} GTest::gtest GTest::gtest_main)
  # Suites that fault on purpose (crash, stack overflow, SIGFPE) end in DeathTest or FaultTest and
  # carry the label "faults" instead, so that the sanitized run (ctest -LE faults) leaves them out.
  set(_faults "*DeathTest.*:*DeathTest/*:*FaultTest.*:*FaultTest/*")
  gtest_discover_tests(${ST_NAME}
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    TEST_FILTER "-${_faults}"
    PROPERTIES LABELS ${ST_LABEL}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60)
  gtest_discover_tests(${ST_NAME}
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    TEST_FILTER "${_faults}"
    PROPERTIES LABELS faults
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60)
endfunction()

# Adds every tests/ folder below DIR that has its own CMakeLists.txt.
function(suite_add_test_dirs DIR)
  if(NOT VUZ_BUILD_TESTS)
    return()
  endif()
  file(GLOB_RECURSE _lists CONFIGURE_DEPENDS ${DIR}/CMakeLists.txt)
  list(FILTER _lists INCLUDE REGEX "/tests/CMakeLists\\.txt$")
  foreach(_l IN LISTS _lists)
    get_filename_component(_d ${_l} DIRECTORY)
    file(RELATIVE_PATH _rel ${DIR} ${_d})
    string(REPLACE "/" "_" _bin ${_rel})
    add_subdirectory(${_d} ${CMAKE_CURRENT_BINARY_DIR}/tests_${_bin})
  endforeach()
endfunction()
