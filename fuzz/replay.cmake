# One fuzz target's replay (ctest -L fuzz): writes the seeds afresh into CORPUS with the SEEDS
# program (when the target has one), then runs REPLAY over them and over the stored findings in
# FINDINGS (when that folder exists).
#   cmake -DSEEDS=<program or empty> -DREPLAY=<program> -DCORPUS=<folder> -DFINDINGS=<folder> -P replay.cmake
file(REMOVE_RECURSE "${CORPUS}")
file(MAKE_DIRECTORY "${CORPUS}")
if(SEEDS)
  execute_process(COMMAND "${SEEDS}" "${CORPUS}" RESULT_VARIABLE _rc)
  if(NOT _rc EQUAL 0)
    message(FATAL_ERROR "replay: the seed program failed (${_rc})")
  endif()
endif()
set(_inputs "${CORPUS}")
if(IS_DIRECTORY "${FINDINGS}")
  list(APPEND _inputs "${FINDINGS}")
endif()
execute_process(COMMAND "${REPLAY}" ${_inputs} RESULT_VARIABLE _rc)
if(NOT _rc EQUAL 0)
  message(FATAL_ERROR "replay: an input broke the target's promise (${_rc})")
endif()
