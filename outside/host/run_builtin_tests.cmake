# Runs every built-in test row once, as a new user's first run would: fresh home, settings, state,
# runtime, dump root and working folders in WORK, emptied first. Fails unless vuz_host ends with 0.
#   cmake -DHOST=<vuz_host> -DWORK=<folder> -P run_builtin_tests.cmake
file(REMOVE_RECURSE "${WORK}")
foreach(dir home config state runtime dump cwd)
  file(MAKE_DIRECTORY "${WORK}/${dir}")
  file(CHMOD "${WORK}/${dir}" DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
endforeach()
set(ENV{VUZ_HOME} "${WORK}/home")
set(ENV{XDG_CONFIG_HOME} "${WORK}/config")
set(ENV{XDG_STATE_HOME} "${WORK}/state")
set(ENV{XDG_RUNTIME_DIR} "${WORK}/runtime")
set(ENV{VUZ_DUMP_ROOT} "${WORK}/dump")
execute_process(COMMAND "${HOST}" --headless --batch runtime_tests WORKING_DIRECTORY "${WORK}/cwd"
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "vuz_host --headless --batch runtime_tests ended with ${result}")
endif()
