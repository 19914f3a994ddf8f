# Starts a test program whole in an empty folder and fails unless the program
# passes and leaves the folder empty.
#   cmake -DPROGRAM=<test program> -DFOLDER=<dir> -P run.cmake
file(REMOVE_RECURSE "${FOLDER}")
file(MAKE_DIRECTORY "${FOLDER}")
execute_process(COMMAND "${PROGRAM}" WORKING_DIRECTORY "${FOLDER}"
                RESULT_VARIABLE _rc OUTPUT_VARIABLE _out ERROR_VARIABLE _err)
if(NOT _rc EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} failed (${_rc}):\n${_out}${_err}")
endif()
file(GLOB_RECURSE _left LIST_DIRECTORIES true RELATIVE "${FOLDER}" "${FOLDER}/*")
if(_left)
  string(REPLACE ";" "\n  " _left "${_left}")
  message(FATAL_ERROR "${PROGRAM} left in the folder it was started in:\n  ${_left}")
endif()
message("${PROGRAM} left the folder it was started in empty")
