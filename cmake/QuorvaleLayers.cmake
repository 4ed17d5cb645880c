# The layers of the tree, lowest first. A module may include and depend on
# its own layer and lower ones only, so a wrong include fails at configure
# time instead of in review:
#
#   0  config (the generated build settings), spreadsheet (stands alone: it
#      includes nothing of the project outside spreadsheet/)
#   1  platform/*                 stand-ins for the hosted platform
#   2  backend/core, files, mail  the embedded backend's shared core
#   3  core/*                     shared foundation and design system
#   4  features/*/models          records and enumerations
#   5  backend/<feature>          a feature's server side      (server column)
#   5  features/*/data and other  a feature's client side      (client column)
#   6  features/*/state
#   7  features/*/views
#   8  app/*                      the composition root
#   8  backend/seed               the local demo data: it drives the client
#                                 sides as the seeded people, over the app's
#                                 server list, as app/ does
#   9  host/, server/, bench/  the programs, benchmarks
#
# The server and client columns never include each other (a feature's tests
# may install its server side under the client, end to end). platform/testing
# and every module's testing/ folder (its test doubles) are test support: any
# test may use them, no library source may.

set(QV_PROJECT_TOPS app backend bench config core features host platform server spreadsheet)

# Sets <out>_RANK, <out>_COLUMN ("", server, client, spreadsheet, testing)
# for a folder path relative to the project root.
function(qv_layer_of folder out)
  set(column "")
  string(REGEX MATCH "^[^/]+" top "${folder}")
  if(folder MATCHES "(^|/)testing(/|$)")
    set(rank 8)
    set(column testing)
  elseif(top STREQUAL "config")
    set(rank 0)
  elseif(top STREQUAL "spreadsheet")
    set(rank 0)
    set(column spreadsheet)
  elseif(top STREQUAL "platform")
    set(rank 1)
  elseif(folder MATCHES "^backend(/(core|files|mail)(/|$)|$)")
    set(rank 2)
  elseif(folder MATCHES "^backend/seed(/|$)")
    set(rank 8)
  elseif(top STREQUAL "backend")
    set(rank 5)
    set(column server)
  elseif(top STREQUAL "core")
    set(rank 3)
  elseif(folder MATCHES "^features/[^/]+/models(/|$)")
    set(rank 4)
  elseif(folder MATCHES "^features/[^/]+/state(/|$)")
    set(rank 6)
    set(column client)
  elseif(folder MATCHES "^features/[^/]+/views(/|$)")
    set(rank 7)
    set(column client)
  elseif(top STREQUAL "features")
    set(rank 5)
    set(column client)
  elseif(top STREQUAL "app")
    set(rank 8)
  else()  # host, server, bench
    set(rank 9)
  endif()
  set(${out}_RANK ${rank} PARENT_SCOPE)
  set(${out}_COLUMN "${column}" PARENT_SCOPE)
endfunction()

# Empty when `from` may use `to`, else the reason.
function(qv_layer_violation from to is_test out)
  qv_layer_of("${from}" A)
  qv_layer_of("${to}" B)
  set(reason "")
  if(A_COLUMN STREQUAL "spreadsheet" AND NOT B_COLUMN STREQUAL "spreadsheet")
    set(reason "spreadsheet/ stands alone")
  elseif(B_COLUMN STREQUAL "testing")
    # The walkthrough is test support of its own (never in App): it presses
    # through the real-input helpers.
    if(NOT is_test AND NOT A_COLUMN STREQUAL "testing" AND NOT from MATCHES "^app/walkthrough(/|$)")
      set(reason "test support is for tests only")
    endif()
  elseif(B_RANK GREATER A_RANK)
    set(reason "layer ${A_RANK} may not use layer ${B_RANK}")
  elseif(NOT is_test AND ((A_COLUMN STREQUAL "server" AND B_COLUMN STREQUAL "client")
                           OR (A_COLUMN STREQUAL "client" AND B_COLUMN STREQUAL "server")))
    set(reason "a feature's server and client sides never use each other")
  endif()
  set(${out} "${reason}" PARENT_SCOPE)
endfunction()

# Checks every project include of a module's sources and tests.
function(qv_check_module_layers folder sources tests)
  foreach(kind sources tests)
    foreach(file ${${kind}})
      set(is_test FALSE)
      if(kind STREQUAL "tests")
        set(is_test TRUE)
      endif()
      # Headers shared by a folder's tests count as tests.
      get_filename_component(name "${file}" NAME)
      if(name MATCHES "(_fixture|^test_support|^test_[a-z_]+)\\.h$")
        set(is_test TRUE)
      endif()
      file(STRINGS "${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]+/[^\"]+\"")
      foreach(line ${includes})
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" included "${line}")
        string(REGEX MATCH "^[^/]+" top "${included}")
        if(NOT top IN_LIST QV_PROJECT_TOPS)
          continue()
        endif()
        get_filename_component(target_folder "${included}" DIRECTORY)
        qv_layer_violation("${folder}" "${target_folder}" ${is_test} reason)
        if(reason)
          file(RELATIVE_PATH shown ${PROJECT_SOURCE_DIR} "${file}")
          message(FATAL_ERROR "Layering: ${shown} includes ${included}: ${reason} (see cmake/QuorvaleLayers.cmake)")
        endif()
      endforeach()
    endforeach()
  endforeach()
endfunction()

# Checks the declared dependencies of every module once all targets exist.
function(qv_check_dependency_layers)
  get_property(modules GLOBAL PROPERTY QV_ALL_MODULES)
  foreach(module ${modules})
    get_target_property(folder ${module} QV_FOLDER)
    get_target_property(deps ${module} QV_DEPS)
    get_target_property(test_deps ${module} QV_TEST_DEPS)
    foreach(kind deps test_deps)
      set(is_test FALSE)
      if(kind STREQUAL "test_deps")
        set(is_test TRUE)
      endif()
      foreach(dep ${${kind}})
        if(NOT TARGET ${dep})
          continue()
        endif()
        get_target_property(dep_folder ${dep} QV_FOLDER)
        if(NOT dep_folder)
          continue()
        endif()
        qv_layer_violation("${folder}" "${dep_folder}" ${is_test} reason)
        if(reason)
          message(FATAL_ERROR "Layering: ${module} (${folder}) depends on ${dep} (${dep_folder}): ${reason}")
        endif()
      endforeach()
    endforeach()
  endforeach()
endfunction()

# Records a module for the dependency check, which runs at the end of the
# top-level directory.
function(qv_register_module_layers name folder deps test_deps)
  set_target_properties(${name} PROPERTIES QV_FOLDER "${folder}" QV_DEPS "${deps}" QV_TEST_DEPS "${test_deps}")
  get_property(modules GLOBAL PROPERTY QV_ALL_MODULES)
  if(NOT modules)
    cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL qv_check_dependency_layers)
  endif()
  set_property(GLOBAL APPEND PROPERTY QV_ALL_MODULES ${name})
endfunction()
