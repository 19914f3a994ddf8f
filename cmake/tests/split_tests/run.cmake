# Runs the partition of an area's test files into programs by concern
# (cmake/KovSplitTests.cmake) on a folder of four test files, three of them
# named by groups:
#   cmake -DCASE=<good|twice|missing> -DFOLDER=<dir> -P run.cmake
# good: prints "split:", each program with its files and the libraries; twice and missing
# name a file twice or one that is not there, and the partition stops.
include(${CMAKE_CURRENT_LIST_DIR}/../../KovSplitTests.cmake)
file(REMOVE_RECURSE "${FOLDER}")
file(MAKE_DIRECTORY "${FOLDER}/tests")
foreach(_f a_test.cpp b_test.cpp c_test.cpp new_test.cpp)
  file(WRITE "${FOLDER}/tests/${_f}" "// ${_f}\n")
endforeach()
file(GLOB _all "${FOLDER}/tests/*_test.cpp")
if(CASE STREQUAL "good")
  kov_split_test_files(area "${_all}" DEPS lib1 lib2 GROUP area_x_tests a_test.cpp c_test.cpp GROUP area_y_tests b_test.cpp)
elseif(CASE STREQUAL "twice")
  kov_split_test_files(area "${_all}" GROUP area_x_tests a_test.cpp GROUP area_y_tests b_test.cpp a_test.cpp)
elseif(CASE STREQUAL "missing")
  kov_split_test_files(area "${_all}" GROUP area_x_tests a_test.cpp gone_test.cpp)
endif()
set(_said "split:")
foreach(_p ${KOV_SPLIT_PROGRAMS})
  set(_names "")
  foreach(_f ${KOV_SPLIT_FILES_${_p}})
    get_filename_component(_n "${_f}" NAME)
    list(APPEND _names ${_n})
  endforeach()
  string(JOIN "," _names ${_names})
  string(APPEND _said " ${_p}=${_names}")
endforeach()
string(JOIN "," _deps ${KOV_SPLIT_DEPS})
string(APPEND _said " deps=${_deps}")
file(REMOVE_RECURSE "${FOLDER}")
message("${_said}")
