# One module per source folder: a static library of the folder's sources and
# one test executable of its *_test.cpp files. Modules are linked whole into
# the App shared library; tests link only their own module and its deps, so a
# module builds and tests without the rest of the app.
#
#   qv_module(NAME qv_platform_async DEPS Qt6::Core QCoro6::Core [NO_QT] [NOT_IN_APP])
#
# The folder's *.cpp files (not *_test.cpp, *_fuzz.cpp, *_bench.cpp) are the
# library; *_test.cpp files become one GoogleTest program, a ctest entry
# named after the folder path (platform/async -> platform.async) and labelled
# with the top folder.

include(QuorvaleLayers)
include(QuorvaleUnity)
include(QuorvalePch)

function(qv_warnings target)
  # Designated initializers that leave defaulted fields out are the point of
  # option structs; GCC 12 warns on them regardless.
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror -Wno-missing-field-initializers)
  # GCC's flow analysis sees uninitialised reads in the sanitizers' own
  # instrumentation (std::variant, std::optional); the plain build still checks.
  if(QUORVALE_SANITIZE)
    target_compile_options(${target} PRIVATE -Wno-maybe-uninitialized)
  endif()
endfunction()

function(qv_module)
  cmake_parse_arguments(M "NO_QT;NOT_IN_APP" "NAME" "DEPS;TEST_DEPS" ${ARGN})
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  string(REPLACE "/" "." dotted "${folder}")
  string(REGEX REPLACE "/.*" "" top "${folder}")

  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  list(FILTER sources EXCLUDE REGEX "(_test|_fuzz|_bench)\\.cpp$")
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  file(GLOB resources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
  qv_check_module_layers("${folder}" "${sources}" "${tests}")

  add_library(${M_NAME} STATIC ${sources} ${resources})
  target_include_directories(${M_NAME} PUBLIC ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/generated)
  target_link_libraries(${M_NAME} PUBLIC ${M_DEPS})
  qv_register_module_layers(${M_NAME} "${folder}" "${M_DEPS}" "${M_TEST_DEPS}")
  qv_warnings(${M_NAME})
  qv_unity(${M_NAME})
  qv_pch(${M_NAME} lib)
  qv_moc_where_needed(${M_NAME} "${sources}")
  if(M_NO_QT)
    set_target_properties(${M_NAME} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
  endif()
  if(NOT M_NOT_IN_APP)
    set_property(GLOBAL APPEND PROPERTY QV_APP_MODULES ${M_NAME})
  endif()

  # libFuzzer targets: each *_fuzz.cpp becomes fuzz_<stem>, built only in a
  # fuzz build (clang, see scripts/fuzz).
  if(QUORVALE_FUZZ)
    file(GLOB fuzzers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_fuzz.cpp)
    foreach(fuzzer ${fuzzers})
      get_filename_component(stem ${fuzzer} NAME_WE)
      string(REGEX REPLACE "_fuzz$" "" stem "${stem}")
      add_executable(fuzz_${stem} ${fuzzer})
      target_link_libraries(fuzz_${stem} PRIVATE ${M_NAME})
      target_link_options(fuzz_${stem} PRIVATE -fsanitize=fuzzer)
      set_property(GLOBAL APPEND PROPERTY QV_FUZZ_TARGETS fuzz_${stem})
    endforeach()
  endif()

  if(QUORVALE_TESTS AND tests AND NOT QUORVALE_FUZZ)
    set(exe test_${M_NAME})
    add_executable(${exe} ${tests})
    if(M_NO_QT)
      target_link_libraries(${exe} PRIVATE ${M_NAME} ${M_TEST_DEPS} GTest::gmock GTest::gtest_main)
      set_target_properties(${exe} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
    else()
      target_link_libraries(${exe} PRIVATE ${M_NAME} ${M_TEST_DEPS} qv_test_main)
      # The precompiled header holds the printers (it must come first).
      if(NOT QUORVALE_PCH)
        target_compile_options(${exe} PRIVATE -include ${PROJECT_SOURCE_DIR}/platform/testing/qt_printers.h)
      endif()
    endif()
    target_compile_definitions(${exe} PRIVATE QV_TESTDATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/testdata")
    qv_warnings(${exe})
    qv_unity(${exe})
    qv_pch(${exe} test)
    qv_moc_where_needed(${exe} "${tests}")
    # One ctest entry a program, not one a test case: starting a test program
    # costs more than most of its tests take, and a program run whole still
    # reports each failing case by name (run one with --gtest_filter).
    add_test(NAME ${dotted} COMMAND ${exe})
    set_tests_properties(${dotted} PROPERTIES LABELS ${top} ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  endif()
endfunction()

# Adds every direct subfolder holding a CMakeLists.txt, in name order, under
# each of the given folders.
function(qv_add_subdirectories)
  foreach(parent ${ARGN})
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${parent}/CMakeLists.txt)
      add_subdirectory(${parent})
    endif()
  endforeach()
endfunction()

# For a folder whose CMakeLists only groups subfolders.
function(qv_add_child_folders)
  file(GLOB children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(child ${children})
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${child} AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()
