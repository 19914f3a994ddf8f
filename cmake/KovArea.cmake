# One static library per area, named after its folder. Sources are the *.cpp,
# *.c, *.ui and *.qrc files directly in the folder; tests are tests/*_test.cpp,
# built into one executable per area and registered test by test, so every
# test runs in a process of its own (the libraries keep their state in statics).
set(KOV_TOOLS_DIR "${CMAKE_BINARY_DIR}/tools")
include(${CMAKE_CURRENT_LIST_DIR}/OneHomeTests.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/KovSplitTests.cmake)

# The line between the engine and the screen, for the NEVER of the areas and
# programs. The screen: the pixel screen and its Qt window, the host library's
# screen part, the property sheets and the sheets built on them (the annex and
# material pages, the annex editor, the gallery) and the application's windows.
set(KOV_SCREEN_PARTS screen screen_gui hostenv_screen sheets nad_pages material_pages nadpflege sheetgallery_parts
    app_gui)
# The GUI: the screen, the host services' message windows, viewer and printer
# (platform_gui) and Qt Widgets. No engine library (checks, files, lists)
# reaches any of it.
set(KOV_GUI_PARTS platform_gui Qt5::Widgets ${KOV_SCREEN_PARTS})
# The helpers of the tests, which no program a user runs links.
set(KOV_TEST_PARTS test_support test_support_annex test_support_kxp test_support_position test_support_x11)

# Every area records its folder and the areas it names, for the include check
# (cmake/CheckIncludes.cmake): a source may include only its own area and the
# areas its CMake names; a test also those named as TEST_DEPS. NEVER names the
# areas that neither its sources nor its tests may ever include, nor its CMake
# name, nor its library or test program link (the host services and the engine
# stay off the screen). FILES names the area's own files where they are not
# every source of its folder (paths relative to the calling CMakeLists.txt; a
# header folder shared by programs); TESTS the test program checked with it
# (default <name>_tests).
set_property(GLOBAL PROPERTY KOV_AREA_MANIFEST "")
function(kov_register_area name)
  cmake_parse_arguments(A "SPLIT_TESTS" "TESTS" "DEPS;TEST_DEPS;NEVER;FILES" ${ARGN})
  file(RELATIVE_PATH _dir "${PROJECT_SOURCE_DIR}" "${CMAKE_CURRENT_SOURCE_DIR}")
  kov_relative_files(_files ${A_FILES})
  if(NOT A_TESTS)
    set(A_TESTS ${name}_tests)
  endif()
  kov_manifest_line("${name}" "${_dir}" "${A_DEPS}" "${A_TEST_DEPS}" "${A_NEVER}" "${_files}" "${A_TESTS}")
endfunction()

# The files named (relative to the calling folder, or absolute), as paths
# relative to the source tree, separated by ",", in <out>.
function(kov_relative_files out)
  set(_rel "")
  foreach(_f ${ARGN})
    get_filename_component(_abs "${_f}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
    file(RELATIVE_PATH _r "${PROJECT_SOURCE_DIR}" "${_abs}")
    list(APPEND _rel "${_r}")
  endforeach()
  string(REPLACE ";" "," _rel "${_rel}")
  set(${out} "${_rel}" PARENT_SCOPE)
endfunction()

function(kov_manifest_line name dir deps test_deps never files tests)
  string(REPLACE ";" "," _deps "${deps}")
  string(REPLACE ";" "," _tdeps "${test_deps}")
  string(REPLACE ";" "," _never "${never}")
  set_property(GLOBAL APPEND PROPERTY KOV_AREA_MANIFEST "${name}|${dir}|${_deps}|${_tdeps}|${_never}|${files}|${tests}")
endfunction()

# A program (a tool, a benchmark, a fuzz harness, the program's main, a picture
# generator) is held to the line like an area: <target> links DEPS, its sources
# may include only what DEPS names, and neither its sources nor its links may
# reach what NEVER names. No include maps to a program: what programs share
# lies in an area of its own.
function(kov_program target)
  cmake_parse_arguments(A "" "" "DEPS;NEVER" ${ARGN})
  target_link_libraries(${target} PRIVATE ${A_DEPS})
  get_target_property(_src ${target} SOURCES)
  get_target_property(_src_dir ${target} SOURCE_DIR)
  set(_own "")
  foreach(_s ${_src})
    get_filename_component(_abs "${_s}" ABSOLUTE BASE_DIR "${_src_dir}")
    if(_abs MATCHES "\\.(cpp|c|h)$" AND EXISTS "${_abs}")
      list(APPEND _own "${_abs}")
    endif()
  endforeach()
  kov_relative_files(_files ${_own})
  kov_manifest_line("${target}" "" "${A_DEPS}" "" "${A_NEVER}" "${_files}" "")
endfunction()

# The test <name>: the check COMMAND finds a fault, and so fails the test
# command: its output names the fault (the regular expression <fault>) and it
# exits with 1 (a check that names the fault but exits 0 would let the run go
# on; one that exits otherwise could not run).
function(kov_check_fails_test name fault)
  add_test(NAME ${name}
           COMMAND sh -c "\"$@\" && echo \"the check exited 0\" || test $? -eq 1 || echo \"the check exited other than 1\""
                   sh ${ARGN})
  set_tests_properties(${name} PROPERTIES PASS_REGULAR_EXPRESSION "${fault}"
                       FAIL_REGULAR_EXPRESSION "the check exited (0|other than 1)")
endfunction()

# A check script of the test command (scripts/<script>) run on the tree <dir>/good,
# which keeps its rule (test <group>.<pass>), and on <dir>/bad, which breaks it
# (test <group>.<fail>: the script's output must name the fault, and it fails).
function(kov_script_check_tests script dir group pass fail fault)
  add_test(NAME ${group}.${pass} COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/${script} ${dir}/good)
  kov_check_fails_test(${group}.${fail} "${fault}" bash ${PROJECT_SOURCE_DIR}/scripts/${script} ${dir}/bad)
endfunction()

# The targets that <target> links, directly or through others (the names of
# targets only; generator expressions other than $<LINK_ONLY:...> are passed
# over), as a list separated by "," in <out>.
function(kov_link_closure target out)
  set(_seen "")
  set(_todo ${target})
  while(_todo)
    list(POP_FRONT _todo _t)
    get_target_property(_type ${_t} TYPE)
    set(_links "")
    if(NOT _type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(_l ${_t} LINK_LIBRARIES)
      if(_l)
        list(APPEND _links ${_l})
      endif()
    endif()
    get_target_property(_il ${_t} INTERFACE_LINK_LIBRARIES)
    if(_il)
      list(APPEND _links ${_il})
    endif()
    foreach(_d ${_links})
      string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" _d "${_d}")
      if(_d MATCHES "^[$]<" OR _d MATCHES "^::@" OR NOT TARGET ${_d})
        continue()
      endif()
      get_target_property(_alias ${_d} ALIASED_TARGET)
      if(_alias)
        set(_d ${_alias})
      endif()
      if(NOT _d IN_LIST _seen AND NOT _d STREQUAL target)
        list(APPEND _seen ${_d})
        list(APPEND _todo ${_d})
      endif()
    endforeach()
  endwhile()
  string(REPLACE ";" "," _seen "${_seen}")
  set(${out} "${_seen}" PARENT_SCOPE)
endfunction()

# Writes the manifest and registers the check; called once after every area.
# Each area's line gains what its library and its test program link, so that
# the check holds the areas it may never use off its link closure as well:
#   name|folder|deps|test deps|never|library links|test program links|files
function(kov_write_area_manifest file)
  get_property(_m GLOBAL PROPERTY KOV_AREA_MANIFEST)
  set(_text "")
  foreach(_line ${_m})
    string(REPLACE "|" ";" _f "${_line}")
    list(GET _f 0 _name)
    list(GET _f 5 _files)
    list(GET _f 6 _tests)
    list(SUBLIST _f 0 5 _head)
    string(REPLACE ";" "|" _head "${_head}")
    set(_links "")
    set(_test_links "")
    if(TARGET ${_name})
      kov_link_closure(${_name} _links)
    endif()
    # An area whose tests are split into several programs: they link alike,
    # and the first stands for them all.
    get_property(_split GLOBAL PROPERTY KOV_SPLIT_TEST_PROGRAM_${_name})
    if(_split AND NOT TARGET "${_tests}")
      set(_tests ${_split})
    endif()
    if(_tests AND TARGET ${_tests})
      kov_link_closure(${_tests} _test_links)
    endif()
    string(APPEND _text "${_head}|${_links}|${_test_links}|${_files}\n")
  endforeach()
  file(WRITE "${file}" "${_text}")
endfunction()

# The test IncludeCheck.<name>: the include check on the small tree <tree> of
# cmake/tests/include_check with the areas file <areas>; it passes, or, with a
# fault given, fails printing it.
function(kov_include_fixture_test name tree areas)
  set(_fx ${PROJECT_SOURCE_DIR}/cmake/tests/include_check)
  add_test(NAME IncludeCheck.${name}
           COMMAND ${CMAKE_COMMAND} -DROOT=${_fx}/${tree} -DMANIFEST=${_fx}/${areas}
                   -P ${PROJECT_SOURCE_DIR}/cmake/CheckIncludes.cmake)
  if(ARGN)
    set_tests_properties(IncludeCheck.${name} PROPERTIES PASS_REGULAR_EXPRESSION "${ARGN}")
  endif()
endfunction()

function(kov_include_check)
  kov_write_area_manifest("${CMAKE_BINARY_DIR}/kov_areas.txt")
  if(KOV_BUILD_TESTS)
    add_test(NAME IncludeCheck.AreasIncludeOnlyWhatTheyName
             COMMAND ${CMAKE_COMMAND} -DROOT=${PROJECT_SOURCE_DIR} -DMANIFEST=${CMAKE_BINARY_DIR}/kov_areas.txt
                     -P ${PROJECT_SOURCE_DIR}/cmake/CheckIncludes.cmake)
    # The check itself on a small tree: one that keeps the rule, one that breaks it.
    kov_include_fixture_test(PassesOnDeclaredIncludes good areas.txt)
    kov_include_fixture_test(FailsOnAWrongInclude bad areas.txt "includes \"low/gui/")
    # An area that names what it may never include fails even though it names it.
    kov_include_fixture_test(FailsOnAnAreaItMayNeverInclude never never_areas.txt
                             "engine names pixels, which it may never include.*engine/tests/engine_test.cpp includes \"pixels/pixels.h\" of area pixels, which engine may never include")
    # An angle-bracket include, and a quoted one relative to the including
    # file, count as the file they name; a file of no area may not be included.
    kov_include_fixture_test(FailsOnAnAngleBracketIncludeAcrossTheLine angle angle_areas.txt
                             "engine/engine.cpp includes \"loose/helper.h\", which belongs to no area\nengine/engine.cpp includes \"pixels/pixels.h\" of area pixels, which engine may never include\nengine/tests/engine_test.cpp includes \"pixels/pixels.h\" of area pixels, which engine may never include")

    # The link check on a small tree configured for the test: engine links a
    # library that links pixels, which engine may never use, although none of
    # its sources includes it; the same tree without that link passes.
    set(_lc ${PROJECT_SOURCE_DIR}/cmake/tests/link_check/run.cmake)
    add_test(NAME LinkCheck.PassesWhenNothingLinksAcrossTheLine
             COMMAND ${CMAKE_COMMAND} -DKOV_CMAKE_DIR=${PROJECT_SOURCE_DIR}/cmake
                     -DBUILD=${CMAKE_BINARY_DIR}/link_check/good -DACROSS=OFF -P ${_lc})
    add_test(NAME LinkCheck.FailsOnALinkAcrossTheLine
             COMMAND ${CMAKE_COMMAND} -DKOV_CMAKE_DIR=${PROJECT_SOURCE_DIR}/cmake
                     -DBUILD=${CMAKE_BINARY_DIR}/link_check/bad -DACROSS=ON -P ${_lc})
    set_tests_properties(LinkCheck.FailsOnALinkAcrossTheLine PROPERTIES
                         PASS_REGULAR_EXPRESSION "engine links pixels through middle, which it may never use")
    # An area below that may never use pixels either takes them: it is named,
    # not the area above that reaches them through it.
    add_test(NAME LinkCheck.NamesTheLowestAreaThatReachesAcross
             COMMAND ${CMAKE_COMMAND} -DKOV_CMAKE_DIR=${PROJECT_SOURCE_DIR}/cmake
                     -DBUILD=${CMAKE_BINARY_DIR}/link_check/host -DACROSS=host -P ${_lc})
    set_tests_properties(LinkCheck.NamesTheLowestAreaThatReachesAcross PROPERTIES
                         PASS_REGULAR_EXPRESSION "host links pixels, which it may never use"
                         FAIL_REGULAR_EXPRESSION "engine links")
    # A program is held to its NEVER like an area.
    add_test(NAME LinkCheck.FailsOnAProgramLinkingWhatItMayNeverUse
             COMMAND ${CMAKE_COMMAND} -DKOV_CMAKE_DIR=${PROJECT_SOURCE_DIR}/cmake
                     -DBUILD=${CMAKE_BINARY_DIR}/link_check/tool -DACROSS=tool -P ${_lc})
    set_tests_properties(LinkCheck.FailsOnAProgramLinkingWhatItMayNeverUse PROPERTIES
                         PASS_REGULAR_EXPRESSION "tool links gui, which it may never use")

    # The areas' and programs' own NEVER: the real tree with one link across
    # the line added to the build's manifest fails naming the one that took it,
    # and nothing above it. Each case is an area or program and what it takes.
    set(_inject ${PROJECT_SOURCE_DIR}/cmake/tests/link_check/inject.cmake)
    foreach(_case platform/screen_gui base/screen hostenv/screen hostenv/hostenv_screen output/platform_gui
                  nad/sheets materials/hostenv connections/platform_gui clt/nad_pages app/screen_gui
                  test_support/platform_gui cltcheck/platform_gui conndesign/Qt5::Widgets nadsupplied/screen
                  Bauwahl/sheets sheetdemo/nad_pages NAD-Pflege/app_gui sheetgallery/material_pages kovbench/app_gui
                  nelu52/test_support base_fuzz/platform_gui draw_dialog_images/platform)
      string(REPLACE "/" ";" _pair "${_case}")
      list(GET _pair 0 _area)
      list(GET _pair 1 _link)
      string(REPLACE "::" "_" _lname "${_link}")
      add_test(NAME LinkCheck.NamesWhatTakesAcross.${_area}.${_lname}
               COMMAND ${CMAKE_COMMAND} -DROOT=${PROJECT_SOURCE_DIR} -DMANIFEST=${CMAKE_BINARY_DIR}/kov_areas.txt
                       -DAREA=${_area} -DLINK=${_link} -DOUT=${CMAKE_BINARY_DIR}/link_check/${_area}.${_lname}.txt
                       -DCHECK=${PROJECT_SOURCE_DIR}/cmake/CheckIncludes.cmake -P ${_inject})
    endforeach()

    # Every source opens with a comment of what it holds. The check itself runs on
    # a small tree written here, so that no source of the project breaks the rule.
    add_test(NAME SourceHeads.EveryCppStartsWithAComment
             COMMAND ${CMAKE_COMMAND} -DROOT=${PROJECT_SOURCE_DIR} -P ${PROJECT_SOURCE_DIR}/cmake/CheckSourceHeads.cmake)
    set(_sh ${CMAKE_BINARY_DIR}/source_heads)
    file(WRITE ${_sh}/good/area/held.cpp "// What the file holds.\n#include <string>\n")
    file(WRITE ${_sh}/good/area/tests/held_test.cpp "/* What the test holds. */\n#include <string>\n")
    file(WRITE ${_sh}/bad/area/held.cpp "// What the file holds.\n#include <string>\n")
    file(WRITE ${_sh}/bad/area/tests/bare_test.cpp "#include <string>\n// Too late.\n")
    add_test(NAME SourceHeads.PassesWhenEverySourceStartsWithAComment
             COMMAND ${CMAKE_COMMAND} -DROOT=${_sh}/good -P ${PROJECT_SOURCE_DIR}/cmake/CheckSourceHeads.cmake)
    add_test(NAME SourceHeads.FailsOnASourceStartingWithAnInclude
             COMMAND ${CMAKE_COMMAND} -DROOT=${_sh}/bad -P ${PROJECT_SOURCE_DIR}/cmake/CheckSourceHeads.cmake)
    set_tests_properties(SourceHeads.FailsOnASourceStartingWithAnInclude PROPERTIES
                         PASS_REGULAR_EXPRESSION "area/tests/bare_test.cpp does not start with a comment")

    # The test command's check of the functions' lengths (scripts/function-length.sh),
    # on a function of 150 lines, which passes, and one of 151, which fails.
    set(_fl ${CMAKE_BINARY_DIR}/function_length)
    string(REPEAT "  ++n;\n" 146 _body)
    file(WRITE ${_fl}/good/held.cpp "// Held.\nint held(int n)\n{\n${_body}  return n;\n}\n")
    file(WRITE ${_fl}/bad/tall.cpp "// Too long.\nint tall(int n)\n{\n${_body}  ++n;\n  return n;\n}\n")
    kov_script_check_tests(function-length.sh ${_fl} FunctionLength PassesOnAFunctionOf150Lines
                           FailsNamingAFunctionOf151Lines "function over 150 lines: 151 [^ ]*/bad/tall.cpp:2 tall")

    # The test command's check that tests change the environment only through
    # kovtest::ScopedEnv (scripts/test-environment.sh), on a tree whose only raw
    # call is inside ScopedEnv and on one with a raw call in a test.
    set(_te ${CMAKE_BINARY_DIR}/test_environment)
    # Written afresh: a file an earlier configuration left would be read too.
    file(REMOVE_RECURSE ${_te})
    set(_scoped "// Held.\nclass ScopedEnv {\n    ~ScopedEnv() { ::unsetenv(name_); }\n};\n")
    file(WRITE ${_te}/good/test_support/kovtestutil.h "${_scoped}")
    file(WRITE ${_te}/good/area/tests/held_test.cpp "// Held.\nvoid held() { env.set(\"DATA\", \"x\"); } // not setenv(\n")
    file(WRITE ${_te}/bad/test_support/kovtestutil.h "${_scoped}")
    file(WRITE ${_te}/bad/area/tests/raw_test.cpp "// Raw.\nvoid raw()\n{\n    ::setenv(\"DATA\", \"x\", 1);\n}\n")
    kov_script_check_tests(test-environment.sh ${_te} TestEnvironment PassesWhenOnlyScopedEnvChangesIt
                           FailsNamingARawSetenvInATest "test code: area/tests/raw_test.cpp:4: ")
    # A class of the same name in a test is no ScopedEnv; clearenv is a raw
    # change too; a folder of sources named build... is read.
    foreach(_case "own_class|FailsNamingARawCallInAClassOfTheSameNameInATest|area/tests/own_test.cpp|// Its own.\nclass ScopedEnv {\n    void set() { ::setenv(\"DATA\", \"x\", 1)~ }\n}~\n|3"
                  "clearenv|FailsNamingAClearenvInATest|area/tests/clear_test.cpp|// Cleared.\nvoid clear() { clearenv()~ }\n|2"
                  "build_named|FailsNamingARawCallUnderAFolderNamedBuild|buildtools/tests/raw_test.cpp|// Raw.\nvoid raw() { ::unsetenv(\"DATA\")~ }\n|2")
      string(REPLACE "|" ";" _parts "${_case}")
      list(GET _parts 0 _name)
      list(GET _parts 1 _test)
      list(GET _parts 2 _file)
      list(GET _parts 3 _code)
      list(GET _parts 4 _line)
      string(REPLACE "~" ";" _code "${_code}")
      file(WRITE ${_te}/${_name}/test_support/kovtestutil.h "${_scoped}")
      file(WRITE ${_te}/${_name}/${_file} "${_code}")
      kov_check_fails_test(TestEnvironment.${_test} "test code: ${_file}:${_line}: "
                           bash ${PROJECT_SOURCE_DIR}/scripts/test-environment.sh ${_te}/${_name})
    endforeach()

    # The test command's check of the one homes (cmake/OneHomeTests.cmake).
    kov_one_home_tests()

    # The test command's count of the skipped tests (scripts/test-skips.sh) on
    # the log of a run where only a test that skips by design skipped, and on
    # one where a test skipped for want of a tool that scripts/setup.sh installs.
    set(_ts ${CMAKE_BINARY_DIR}/test_skips)
    set(_passed "1/3 Test: Sum.Adds\nOutput:\n[ RUN      ] Sum.Adds\n[       OK ] Sum.Adds (0 ms)\n<end of output>\n")
    set(_by_design "2/3 Test: RaiseWindow.TheTitledWindowComesToTheTop\nOutput:\n[ RUN      ] RaiseWindow.TheTitledWindowComesToTheTop\nkovraise_test.cpp:48: Skipped\nno X display\n[  SKIPPED ] RaiseWindow.TheTitledWindowComesToTheTop (0 ms)\n<end of output>\n")
    set(_wanting "3/3 Test: BeamCutImport.PackedComponentIsUnpackedForTheTool\nOutput:\n[ RUN      ] BeamCutImport.PackedComponentIsUnpackedForTheTool\nkovbeamcut_kovtools_test.cpp:220: Skipped\n7za is not installed\n[  SKIPPED ] BeamCutImport.PackedComponentIsUnpackedForTheTool (1 ms)\n<end of output>\n")
    file(WRITE ${_ts}/good/Testing/Temporary/LastTest.log "${_passed}${_by_design}")
    file(WRITE ${_ts}/bad/Testing/Temporary/LastTest.log "${_passed}${_by_design}${_wanting}")
    kov_script_check_tests(test-skips.sh ${_ts} TestSkips PassesWhenOnlyTestsThatSkipByDesignSkip
                           FailsNamingATestThatSkipsForWantOfATool
                           "SKIPPED, BUT MAY NOT: BeamCutImport.PackedComponentIsUnpackedForTheTool: 7za is not installed\nSkipped tests: 2 \\(1 by design, 1 for want")
    # A test ctest does not run at all (a gtest renamed DISABLED_...) stands in
    # the log with an empty command and "Test Passed.": it is counted too.
    set(_disabled "2/2 Test: Sum.Carries\nCommand: \"\"\nDirectory: /tmp\n\"Sum.Carries\" start time: \nOutput:\n----------------------------------------------------------\n<end of output>\nTest time =   0.00 sec\n----------------------------------------------------------\nTest Passed.\n")
    file(WRITE ${_ts}/disabled/Testing/Temporary/LastTest.log "${_passed}${_disabled}")
    kov_check_fails_test(TestSkips.FailsNamingADisabledTest "SKIPPED, BUT MAY NOT: Sum.Carries: disabled, not run"
                         bash ${PROJECT_SOURCE_DIR}/scripts/test-skips.sh ${_ts}/disabled)

    # The partition of an area's tests into programs by concern
    # (cmake/KovSplitTests.cmake): a file no group names goes into the area's
    # own program, and a file named twice or missing stops it, named.
    foreach(_case "good|AFileNoGroupNamesGoesIntoTheAreasProgram|split: area_x_tests=a_test.cpp,c_test.cpp area_y_tests=b_test.cpp area_tests=new_test.cpp deps=lib1,lib2"
                  "twice|AFileNamedByTwoGroupsStopsIt|Error[^\n]*\n *kov_split_test_files: tests/a_test.cpp is named by area_x_tests and by[ \n]+area_y_tests"
                  "missing|AFileNamedButMissingStopsIt|Error[^\n]*\n *kov_split_test_files: area_x_tests names tests/gone_test.cpp, which is not[ \n]+there")
      string(REPLACE "|" ";" _parts "${_case}")
      list(GET _parts 0 _kind)
      list(GET _parts 1 _test)
      list(GET _parts 2 _expect)
      add_test(NAME SplitTests.${_test}
               COMMAND ${CMAKE_COMMAND} -DCASE=${_kind} -DFOLDER=${CMAKE_BINARY_DIR}/split_tests/${_kind}
                       -P ${PROJECT_SOURCE_DIR}/cmake/tests/split_tests/run.cmake)
      set_tests_properties(SplitTests.${_test} PROPERTIES PASS_REGULAR_EXPRESSION "${_expect}")
    endforeach()
  endif()
endfunction()

function(kov_area name)
  cmake_parse_arguments(A "SPLIT_TESTS" "" "DEPS;TEST_DEPS;NEVER" ${ARGN})
  kov_register_area(${name} ${ARGN})
  file(GLOB _src CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.c
       ${CMAKE_CURRENT_SOURCE_DIR}/*.ui ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
  file(GLOB _hdr CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  if(_src)
    add_library(${name} STATIC ${_src} ${_hdr})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${A_DEPS})
    set(_kind PUBLIC)
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${A_DEPS})
  endif()

  # SPLIT_TESTS: the caller makes the area's test programs itself
  # (kov_split_test_programs).
  if(KOV_BUILD_TESTS AND NOT A_SPLIT_TESTS)
    kov_test_program(${name}_tests ${name} ${A_TEST_DEPS})
  endif()
endfunction()

# The test program <target> of the tests/*_test.cpp (with their *_fixture.cpp
# and *.qrc) beside the calling CMakeLists.txt, linked to the libraries named.
# It is built after every tool, which its tests may start, and each of its
# tests runs in a process of its own with KOV_TEST_ENV, in a working folder of
# its own (test_support/folder/eachtestfolder.cpp). Nothing without tests.
function(kov_test_program target)
  file(GLOB _tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*_test.cpp)
  kov_test_program_of_files(${target} "${_tests}" ${ARGN})
endfunction()

# The headers nearly every test file reads (GoogleTest, the standard library's
# most used, Qt's core and test library; Qt's widgets where the program links
# them), compiled once per test program instead of once per file: under the
# sanitizers they are about a fifth of a test file's compile time. Only what
# the program links anyway, so that a test that includes more than its area
# names still fails the include check (which reads the sources) and the link.
# The libraries and tools get none: their objects are read by the one-home check.
# KOV_TEST_PCH=OFF compiles every file on its own.
option(KOV_TEST_PCH "Precompile the common headers of each test program" ON)
function(kov_test_precompiled_headers target)
  if(NOT KOV_TEST_PCH)
    return()
  endif()
  set(_headers <gtest/gtest.h> <algorithm> <cmath> <cstdio> <cstdlib> <cstring> <filesystem> <functional>
               <memory> <string> <vector> <QByteArray> <QString> <QTest>)
  kov_link_closure(${target} _closure)
  string(REPLACE "," ";" _closure "${_closure}")
  if("Qt5::Widgets" IN_LIST _closure)
    list(APPEND _headers <QAction> <QApplication> <QDialog> <QLabel> <QLineEdit> <QMainWindow> <QPushButton>
                         <QWidget>)
  endif()
  target_precompile_headers(${target} PRIVATE ${_headers})
endfunction()

# kov_test_program for the test files given (full paths) instead of all.
function(kov_test_program_of_files target tests)
  file(GLOB _thelp CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*_fixture.cpp
                                     ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.qrc)
  if(NOT tests)
    return()
  endif()
  add_executable(${target} ${tests} ${_thelp} ${PROJECT_SOURCE_DIR}/test_support/folder/eachtestfolder.cpp)
  target_link_libraries(${target} PRIVATE ${ARGN} GTest::gtest GTest::gtest_main Qt5::Test)
  target_compile_definitions(${target} PRIVATE
    KOV_TEST_DIR="${CMAKE_CURRENT_SOURCE_DIR}/tests"
    KOV_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    KOV_BINARY_DIR="${CMAKE_BINARY_DIR}"
    KOV_TOOLS_DIR="${KOV_TOOLS_DIR}")
  kov_test_precompiled_headers(${target})
  if(TARGET kov_tools)
    add_dependencies(${target} kov_tools)
  endif()
  gtest_discover_tests(${target}
    DISCOVERY_TIMEOUT 120
    PROPERTIES TIMEOUT 300)
  kov_discovered_tests_env(${target})
  set_property(GLOBAL PROPERTY KOV_TEST_FILES_${target} "${tests}")
endfunction()

# The tests of an area too long to run whole on one core, split into test
# programs by concern, so that the whole and shuffled runs of the test
# command spread over the cores:
#   kov_split_test_programs(<area> DEPS <libraries...>
#                           GROUP <program> <file>... [GROUP <program> <file>...])
# Each GROUP's program (named <something>_tests) holds the tests/<file>s
# named; every tests/*_test.cpp that no group names, a new one too, goes into
# <area>_tests. A file named by two groups, or named but missing, stops the
# configuration. Every program gets the area's fixtures and the libraries of
# DEPS (the area's own first). <area>_TEST_PROGRAMS in the caller's scope
# lists the programs made; kov_test_program_holding finds the one that holds
# a test.
function(kov_split_test_programs area)
  file(GLOB _all CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*_test.cpp)
  kov_split_test_files(${area} "${_all}" ${ARGN})
  foreach(_program ${KOV_SPLIT_PROGRAMS})
    kov_test_program_of_files(${_program} "${KOV_SPLIT_FILES_${_program}}" ${area} ${KOV_SPLIT_DEPS})
  endforeach()
  if(KOV_SPLIT_PROGRAMS)
    list(GET KOV_SPLIT_PROGRAMS 0 _first)
    set_property(GLOBAL PROPERTY KOV_SPLIT_TEST_PROGRAM_${area} ${_first})
  endif()
  set(${area}_TEST_PROGRAMS ${KOV_SPLIT_PROGRAMS} PARENT_SCOPE)
endfunction()

# Of the test programs named after the test <Suite>.<Name>, the one whose
# files hold it (TEST, TEST_F or TEST_P), into out; the configuration stops
# where none does, so that a run of a test under other fonts or another scale
# follows it into the program that holds it.
function(kov_test_program_holding out test)
  string(REPLACE "." ";" _parts ${test})
  list(GET _parts 0 _suite)
  list(GET _parts 1 _name)
  foreach(_program ${ARGN})
    get_property(_files GLOBAL PROPERTY KOV_TEST_FILES_${_program})
    foreach(_file ${_files})
      file(READ ${_file} _text)
      if(_text MATCHES "TEST(_F|_P)?\\([ \n]*${_suite},[ \n]*${_name}[ \n]*\\)")
        set(${out} ${_program} PARENT_SCOPE)
        return()
      endif()
    endforeach()
  endforeach()
  message(FATAL_ERROR "kov_test_program_holding: no program of ${ARGN} holds the test ${test}")
endfunction()
