# The fonts of the tests: one fontconfig file per font set in <build>/fonts/,
# so that a test program reads the machine's fonts only where it is asked to.
# Every test runs with the set "dejavu" (KOV_TEST_ENV); a test that is to hold
# on the fonts of other desktops runs once more per set
# (kov_test_under_font_sets), and the window tests once more with the
# machine's own fonts (kov_test_under_machine_fonts). Each set names
# the family that "Arial", the main window's font, resolves to in it
# (KOV_TEST_ARIAL), so that a test can tell a missing font package from a pass.
#   dejavu      DejaVu only (fonts-dejavu-core): Arial is DejaVu Sans
#   urw         Arial is Nimbus Sans (fonts-urw-base35, brought by ghostscript)
#   liberation  Arial is Liberation Sans (fonts-liberation2)
set(KOV_FONT_SETS dejavu urw liberation)
set(KOV_FONT_ARIAL_dejavu "DejaVu Sans")
set(KOV_FONT_ARIAL_urw "Nimbus Sans")
set(KOV_FONT_ARIAL_liberation "Liberation Sans")
set(KOV_FONT_DIR_dejavu "")
# Both forms the package installs: a desktop's Qt takes the Type 1 faces,
# whose lines are a third higher than those of the OpenType ones.
set(KOV_FONT_DIR_urw /usr/share/fonts/opentype/urw-base35 /usr/share/fonts/type1/urw-base35)
set(KOV_FONT_DIR_liberation "/usr/share/fonts/truetype/liberation2")

set(KOV_FONT_CACHE "${CMAKE_BINARY_DIR}/fonts/cache")
foreach(_set ${KOV_FONT_SETS})
  set(KOV_FONT_SET ${_set})
  set(KOV_FONT_ARIAL "${KOV_FONT_ARIAL_${_set}}")
  set(KOV_FONT_DIRS "")
  foreach(_dir ${KOV_FONT_DIR_${_set}})
    string(APPEND KOV_FONT_DIRS "  <dir>${_dir}</dir>\n")
  endforeach()
  configure_file(${PROJECT_SOURCE_DIR}/test_support/fonts/fonts.conf.in ${CMAKE_BINARY_DIR}/fonts/${_set}.conf @ONLY)
endforeach()

# The environment of a test under one font set.
function(kov_font_env set out)
  set(${out} "FONTCONFIG_FILE=${CMAKE_BINARY_DIR}/fonts/${set}.conf;KOV_TEST_ARIAL=${KOV_FONT_ARIAL_${set}}"
      PARENT_SCOPE)
endfunction()

# The font set every test runs with.
kov_font_env(dejavu KOV_TEST_FONT_ENV)
# What a test runs with unless it says otherwise: no display, never a blocking
# dialog, a fixed locale and the font set "dejavu".
set(KOV_TEST_ENV "QT_QPA_PLATFORM=offscreen;KOV_UI_MODE=batch;LC_ALL=C.UTF-8;${KOV_TEST_FONT_ENV}")
# The same, one NAME=VALUE a line, for the runs of whole test programs outside
# ctest (scripts/test-shuffled.sh).
string(REPLACE ";" "\n" _kov_test_env_lines "${KOV_TEST_ENV}")
file(WRITE "${CMAKE_BINARY_DIR}/kov_test_env.txt" "${_kov_test_env_lines}\n")

# Runs the named tests of a test program once more under every other font set,
# as tests <name>.<set>.
function(kov_test_under_font_sets target)
  foreach(_test ${ARGN})
    foreach(_set ${KOV_FONT_SETS})
      if(_set STREQUAL "dejavu")
        continue()
      endif()
      kov_font_env(${_set} _env)
      add_test(NAME ${_test}.${_set} COMMAND ${target} --gtest_filter=${_test})
      set_tests_properties(${_test}.${_set} PROPERTIES
                           ENVIRONMENT "QT_QPA_PLATFORM=offscreen;KOV_UI_MODE=batch;LC_ALL=C.UTF-8;${_env}"
                           SKIP_REGULAR_EXPRESSION "\\[  SKIPPED \\]" TIMEOUT 300)
    endforeach()
  endforeach()
endfunction()

# Runs the tests of a test program that the gtest filter names once more with
# the machine's own fonts, as tests <name>.machine: its fontconfig as a desktop
# has it (FONTCONFIG_FILE and KOV_TEST_ARIAL unset), where Arial is what the
# machine makes of it (Liberation Sans of fonts-liberation2 on Debian, which
# scripts/setup.sh installs) with the machine's rendering settings. A fault
# can show there that the tests' own font sets hide. The filter and the
# unsetting need CMake 3.22.
function(kov_test_under_machine_fonts target filter)
  if(CMAKE_VERSION VERSION_LESS 3.22)
    message(FATAL_ERROR "the runs of ${target} with the machine's fonts need CMake 3.22 or newer")
  endif()
  gtest_discover_tests(${target}
    TEST_FILTER "${filter}"
    TEST_SUFFIX .machine
    TEST_LIST ${target}_MACHINE_TESTS
    DISCOVERY_TIMEOUT 120
    PROPERTIES TIMEOUT 300)
  set(_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_machine_env.cmake")
  file(WRITE "${_file}"
       "if(${target}_MACHINE_TESTS)\n"
       "  set_tests_properties(\${${target}_MACHINE_TESTS} PROPERTIES\n"
       "    ENVIRONMENT \"QT_QPA_PLATFORM=offscreen;KOV_UI_MODE=batch;LC_ALL=C.UTF-8\"\n"
       "    ENVIRONMENT_MODIFICATION \"FONTCONFIG_FILE=unset:;KOV_TEST_ARIAL=unset:\")\n"
       "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${_file}")
endfunction()

# Gives the tests that gtest_discover_tests found in a test program the
# environment KOV_TEST_ENV. (Its own PROPERTIES option writes a list out as
# separate words, so that ENVIRONMENT would get the first entry only.)
function(kov_discovered_tests_env target)
  set(_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_env.cmake")
  file(WRITE "${_file}"
       "if(${target}_TESTS)\n"
       "  set_tests_properties(\${${target}_TESTS} PROPERTIES ENVIRONMENT \"${KOV_TEST_ENV}\")\n"
       "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${_file}")
endfunction()
