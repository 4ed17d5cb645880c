# One module per source folder: a static library of the folder's sources,
# whose *_test.cpp files join its test group's program. Modules are linked
# whole into the App shared library; a test program links only its group's
# modules and their deps, so a group builds and tests without the rest of
# the app.
#
#   qv_module(NAME qv_platform_async DEPS Qt6::Core QCoro6::Core [NO_QT] [NOT_IN_APP]
#             [TEST_DEPS ...] [TEST_DEFINITIONS ...] [TEST_NEEDS targets...])
#
# The folder's *.cpp files (not *_test.cpp, *_fuzz.cpp, *_bench.cpp) are the
# library; *_test.cpp files join the GoogleTest program of the folder's test
# group (QuorvaleTests.cmake). TEST_DEFINITIONS are compile definitions of
# that program; TEST_NEEDS are targets built before it (programs its tests
# start).

include(QuorvaleLayers)
include(QuorvaleUnity)
include(QuorvalePch)
include(QuorvaleTests)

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
  cmake_parse_arguments(M "NO_QT;NOT_IN_APP" "NAME" "DEPS;TEST_DEPS;TEST_DEFINITIONS;TEST_NEEDS" ${ARGN})
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})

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
    qv_add_tests("${folder}" "${tests}" "${M_NAME};${M_TEST_DEPS}" "${M_NO_QT}" "${M_TEST_DEFINITIONS}"
                 "${M_TEST_NEEDS}")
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
