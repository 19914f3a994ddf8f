# Configures the small tree (cmake/tests/link_check/tree) into BUILD, with the
# link across the line that ACROSS chooses (see the tree's CMakeLists.txt), and
# runs the include and link check on the manifest the configuration wrote;
# fails when the check fails.
#   cmake -DKOV_CMAKE_DIR=<cmake dir> -DBUILD=<dir> -DACROSS=OFF|ON|host|tool -P run.cmake
get_filename_component(_tree "${CMAKE_CURRENT_LIST_DIR}/tree" ABSOLUTE)
file(REMOVE_RECURSE "${BUILD}")
execute_process(COMMAND ${CMAKE_COMMAND} -S ${_tree} -B ${BUILD} -DACROSS=${ACROSS}
                        -DKOV_CMAKE_DIR=${KOV_CMAKE_DIR}
                RESULT_VARIABLE _rc OUTPUT_VARIABLE _out ERROR_VARIABLE _err)
if(NOT _rc EQUAL 0)
  message(FATAL_ERROR "the small tree was not configured:\n${_out}${_err}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${_tree} -DMANIFEST=${BUILD}/kov_areas.txt
                        -P ${KOV_CMAKE_DIR}/CheckIncludes.cmake
                RESULT_VARIABLE _rc OUTPUT_VARIABLE _out ERROR_VARIABLE _err)
message("${_out}${_err}")
if(NOT _rc EQUAL 0)
  message(FATAL_ERROR "the check failed")
endif()
