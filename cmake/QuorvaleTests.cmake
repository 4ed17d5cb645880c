# Test programs: one GoogleTest program a test group, not one a folder. A
# group is a feature (features/teams), the UI kit (core/ui), or else a top
# folder (platform, backend, spreadsheet ...). Every program costs a link,
# and every batch of its sources the load of the precompiled header and a
# parse of the headers the tests share, which for the tests of a single
# folder (two sources on average) outweighed the tests themselves.
#
# The walkthrough (app/walkthrough) is a group of its own: it is the longest
# test, and runs beside the others.
#
# Each group is one ctest entry named after it (features.teams, core.ui),
# labelled with its top folder; the program runs whole, and one case runs
# with --gtest_filter=Suite.Case. Tests of a group share a process and a
# batch, so a test leaves no global state behind, and its file-local names
# must not clash with another test source's of the group.
#
# qv_module() records a folder's tests with qv_add_tests();
# qv_add_test_programs() makes the programs once every module exists.

# The group of a project-relative folder, as a dotted name.
function(qv_test_group_of folder out)
  string(REPLACE "/" ";" parts "${folder}")
  list(LENGTH parts depth)
  list(GET parts 0 top)
  set(group ${top})
  if(depth GREATER 1)
    list(GET parts 1 second)
    if(top STREQUAL "features" OR "${top}/${second}" STREQUAL "core/ui" OR "${top}/${second}" STREQUAL "app/walkthrough")
      set(group "${top}.${second}")
    endif()
  endif()
  set(${out} ${group} PARENT_SCOPE)
endfunction()

function(qv_add_tests folder tests links no_qt definitions needs)
  qv_test_group_of("${folder}" group)
  get_property(groups GLOBAL PROPERTY QV_TEST_GROUPS)
  if(NOT group IN_LIST groups)
    set_property(GLOBAL APPEND PROPERTY QV_TEST_GROUPS ${group})
  endif()
  set_property(GLOBAL APPEND PROPERTY QV_TEST_SOURCES_${group} ${tests})
  set_property(GLOBAL APPEND PROPERTY QV_TEST_LINKS_${group} ${links})
  set_property(GLOBAL APPEND PROPERTY QV_TEST_DEFINITIONS_${group} ${definitions})
  set_property(GLOBAL APPEND PROPERTY QV_TEST_NEEDS_${group} ${needs})
  if(NOT no_qt)
    set_property(GLOBAL PROPERTY QV_TEST_QT_${group} ON)
  endif()
endfunction()

function(qv_add_test_programs)
  if(NOT QUORVALE_TESTS OR QUORVALE_FUZZ)
    return()
  endif()
  get_property(groups GLOBAL PROPERTY QV_TEST_GROUPS)
  foreach(group ${groups})
    get_property(tests GLOBAL PROPERTY QV_TEST_SOURCES_${group})
    get_property(links GLOBAL PROPERTY QV_TEST_LINKS_${group})
    get_property(definitions GLOBAL PROPERTY QV_TEST_DEFINITIONS_${group})
    get_property(needs GLOBAL PROPERTY QV_TEST_NEEDS_${group})
    get_property(qt GLOBAL PROPERTY QV_TEST_QT_${group})
    list(REMOVE_DUPLICATES links)
    string(REPLACE "." "_" stem "${group}")
    string(REGEX REPLACE "\\..*" "" top "${group}")
    set(exe test_qv_${stem})

    add_executable(${exe} ${tests})
    if(qt)
      target_link_libraries(${exe} PRIVATE ${links} qv_test_main)
      # The precompiled header holds the printers (it must come first).
      if(NOT QUORVALE_PCH)
        target_compile_options(${exe} PRIVATE -include ${PROJECT_SOURCE_DIR}/platform/testing/qt_printers.h)
      endif()
    else()
      target_link_libraries(${exe} PRIVATE ${links} GTest::gmock GTest::gtest_main)
      set_target_properties(${exe} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
    endif()
    target_compile_definitions(${exe} PRIVATE QV_SOURCE_DIR="${PROJECT_SOURCE_DIR}" ${definitions})
    if(needs)
      add_dependencies(${exe} ${needs})
    endif()
    qv_warnings(${exe})
    qv_unity(${exe})
    qv_pch(${exe} test)
    qv_moc_where_needed(${exe} "${tests}")
    add_test(NAME ${group} COMMAND ${exe})
    set_tests_properties(${group} PROPERTIES LABELS ${top} ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  endforeach()
endfunction()
