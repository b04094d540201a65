# Test folders build as unity sources: a few of the folder's files per translation unit, so that
# GoogleTest and the library headers are parsed once per batch instead of once per file. The batch
# files include their sources by paths relative to the build folder, so two clones of one commit
# share their objects through ccache (scripts/build.sh). A batch of 8 test files stays well under
# 2 GB of compiler memory.
option(VUZ_UNITY_TESTS "Build each tests/ folder in unity batches" ON)
set(VUZ_UNITY_BATCH 8 CACHE STRING "Test sources per unity translation unit")
# Test programs build at -O1: a third less compile time than -O2, and the code they exercise lives
# in the libraries, which stay at -O2. Comes after the build type's -O2 on the command line.
set(VUZ_TEST_OPT -O1 CACHE STRING "Optimisation of the test programs in a Release build")

# Gives TARGET the test programs' optimisation level.
function(suite_test_opt TARGET)
  if(VUZ_TEST_OPT)
    target_compile_options(${TARGET} PRIVATE $<$<CONFIG:Release>:${VUZ_TEST_OPT}>)
  endif()
endfunction()

# Writes TEXT to FILE unless FILE holds it already, so that a new configure rebuilds nothing.
function(suite_write_if_changed FILE TEXT)
  set(_old)
  if(EXISTS ${FILE})
    file(READ ${FILE} _old)
  endif()
  if(NOT _old STREQUAL TEXT)
    file(WRITE ${FILE} "${TEXT}")
  endif()
endfunction()

# Sets OUT to the unity batch files of NAME over the sources that follow.
function(suite_unity_sources OUT NAME)
  set(_dir ${CMAKE_CURRENT_BINARY_DIR}/unity)
  set(_batches)
  set(_text)
  set(_count 0)
  set(_index 0)
  list(LENGTH ARGN _left)
  foreach(_s IN LISTS ARGN)
    file(RELATIVE_PATH _rel ${_dir} ${_s})
    string(APPEND _text "#include \"${_rel}\"\n")
    math(EXPR _count "${_count} + 1")
    math(EXPR _left "${_left} - 1")
    if(_count EQUAL VUZ_UNITY_BATCH OR _left EQUAL 0)
      set(_file ${_dir}/${NAME}_${_index}.cpp)
      suite_write_if_changed(${_file} "${_text}")
      list(APPEND _batches ${_file})
      set(_text)
      set(_count 0)
      math(EXPR _index "${_index} + 1")
    endif()
  endforeach()
  set(${OUT} ${_batches} PARENT_SCOPE)
endfunction()

# suite_test(NAME <exe> LABEL <label> LIBS <targets...> [NO_UNITY])
# Builds every *.cpp of the calling tests/ folder into one GoogleTest executable, in unity batches
# unless NO_UNITY is given (for a folder whose files cannot share a translation unit).
function(suite_test)
  if(NOT VUZ_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(ST "NO_UNITY" "NAME;LABEL" "LIBS" ${ARGN})
  file(GLOB _src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  list(SORT _src)
  list(LENGTH _src _n)
  set(_unity OFF)
  if(VUZ_UNITY_TESTS AND NOT ST_NO_UNITY AND _n GREATER 1)
    suite_unity_sources(_src ${ST_NAME} ${_src})
    set(_unity ON)
  endif()
  add_executable(${ST_NAME} ${_src})
  if(_unity)
    # In a batch every test file is an included file, and gcc takes the fixtures in a file's
    # anonymous namespace for those of a header: -Wsubobject-linkage says nothing true there.
    target_compile_options(${ST_NAME} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
  endif()
  # Takes the test programs' precompiled header (cmake/SuitePch.cmake).
  set_target_properties(${ST_NAME} PROPERTIES VUZ_TEST_PROGRAM ON)
  suite_test_opt(${ST_NAME})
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

# Gives the test program TARGET the compile definition NAME: the path PATH (a file of the build or
# the checkout; generator expressions allowed) relative to the test program's folder. No path of
# the checkout enters the compile, so two clones share the objects (scripts/build.sh); the test
# finds the file with suite_testing::BesideTest (testing/beside_test.h).
function(suite_test_relative_path TARGET NAME PATH)
  target_compile_definitions(${TARGET} PRIVATE
    "${NAME}=\"$<PATH:RELATIVE_PATH,${PATH},$<TARGET_FILE_DIR:${TARGET}>>\"")
endfunction()
