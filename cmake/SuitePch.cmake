# Precompiled headers. Most of the front-end time of a translation unit goes to the standard
# library's headers (and GoogleTest's in the tests), parsed again in every file. Three precompiled
# headers hold them, each compiled once per build: one for library code (-fPIC), one for programs
# (-fPIE) and one for the test programs (-fPIE, with GoogleTest). suite_use_pch() gives every
# target of the suite the one whose flags it shares; gcc ignores a precompiled header built with
# other flags (-Winvalid-pch says so), so a target that does not fit only loses the speed.
# The headers are named in angle brackets: the generated header holds no path of the checkout, and
# ccache shares the precompiled headers and the objects built over them between clones
# (scripts/build.sh sets the sloppiness that ccache asks for).
# Every file still includes what it uses; -DVUZ_PCH=OFF builds without them and shows a file that
# forgot an include. gcc 12 does not keep the diagnostic pragmas of a precompiled header (marking
# its headers as system headers does not help: the warnings come from code inlined into ours), so
# the false -Warray-bounds and -Wstringop-overflow that libstdc++ silences in char_traits.h show
# where a temporary string is extended (std::string(a) + b) or a vector of strings resized: build
# such a string in a named variable (s = a; s += b) and shrink with erase. Every warning stays on.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  set(_pch_default ON)
else()
  set(_pch_default OFF)
endif()
option(VUZ_PCH "Precompile the standard library and GoogleTest headers" ${_pch_default})

set(VUZ_PCH_STD
  <algorithm> <array> <atomic> <chrono> <cmath> <condition_variable> <cstdint> <cstdio> <cstdlib>
  <cstring> <deque> <filesystem> <fstream> <functional> <limits> <map> <memory> <mutex> <optional>
  <set> <sstream> <stdexcept> <string> <thread> <unordered_map> <unordered_set> <utility> <vector>)

# Adds the holder NAME of a precompiled header over the headers that follow, with the flags PIC
# gives (-fPIC or -fPIE); LIBS are linked for their flags.
function(suite_pch_holder NAME PIC)
  cmake_parse_arguments(PH "" "" "LIBS;HEADERS" ${ARGN})
  set(_anchor ${CMAKE_BINARY_DIR}/pch/${NAME}.cpp)
  suite_write_if_changed(${_anchor} "// Gives the precompiled header ${NAME} a target.\n")
  add_library(${NAME} OBJECT EXCLUDE_FROM_ALL ${_anchor})
  target_link_libraries(${NAME} PRIVATE suite_flags ${PH_LIBS})
  if(PIC STREQUAL "PIE")
    set_target_properties(${NAME} PROPERTIES POSITION_INDEPENDENT_CODE OFF)
    target_compile_options(${NAME} PRIVATE -fPIE)
  endif()
  set(_headers)
  foreach(_h IN LISTS PH_HEADERS)
    list(APPEND _headers "$<$<COMPILE_LANGUAGE:CXX>:${_h}>")
  endforeach()
  target_precompile_headers(${NAME} PRIVATE ${_headers})
endfunction()

if(VUZ_PCH)
  suite_pch_holder(suite_pch_library PIC HEADERS ${VUZ_PCH_STD})
  suite_pch_holder(suite_pch_program PIE HEADERS ${VUZ_PCH_STD})
  if(VUZ_BUILD_TESTS)
    suite_pch_holder(suite_pch_test PIE LIBS GTest::gtest HEADERS ${VUZ_PCH_STD} <gtest/gtest.h>)
  endif()
endif()

# Sets OUT to every target defined in DIR and the folders below it.
function(suite_targets_below OUT DIR)
  get_property(_t DIRECTORY ${DIR} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(_subs DIRECTORY ${DIR} PROPERTY SUBDIRECTORIES)
  foreach(_s IN LISTS _subs)
    suite_targets_below(_below ${_s})
    list(APPEND _t ${_below})
  endforeach()
  set(${OUT} ${_t} PARENT_SCOPE)
endfunction()

# Gives every C++ target of the suite its precompiled header: test programs (suite_test) the
# test one, other programs the program one, libraries the library one. Called once, after every
# target is defined.
function(suite_use_pch)
  if(NOT VUZ_PCH)
    return()
  endif()
  suite_targets_below(_all ${CMAKE_SOURCE_DIR})
  foreach(_t IN LISTS _all)
    if(_t MATCHES "^suite_pch_")
      continue()
    endif()
    get_target_property(_type ${_t} TYPE)
    if(_type STREQUAL "EXECUTABLE")
      get_target_property(_test ${_t} VUZ_TEST_PROGRAM)
      if(_test AND TARGET suite_pch_test)
        set(_holder suite_pch_test)
      else()
        set(_holder suite_pch_program)
      endif()
    elseif(_type MATCHES "^(SHARED|STATIC|MODULE|OBJECT)_LIBRARY$")
      set(_holder suite_pch_library)
    else()
      continue()
    endif()
    get_target_property(_own ${_t} PRECOMPILE_HEADERS)
    get_target_property(_off ${_t} DISABLE_PRECOMPILE_HEADERS)
    if(_own OR _off)
      continue()
    endif()
    target_precompile_headers(${_t} REUSE_FROM ${_holder})
  endforeach()
endfunction()
