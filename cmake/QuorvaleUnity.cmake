# QUORVALE_UNITY: each module's library and test program compile as a few
# batches of their sources (one translation unit per batch), so the standard
# library, Qt and the project's headers are parsed once a batch instead of
# once a file. Off in a plain configure (one unit per file suits editing one
# file at a time); scripts/test turns it on.
#
# Sources of one target share a batch, so file-local names (anonymous
# namespaces, static functions, using-directives) must not clash across a
# folder. A source that cannot share one goes into QV_UNITY_ALONE.
#
# The same switch compiles moc's output inside the batches
# (qv_moc_where_needed).

option(QUORVALE_UNITY "Compile each module in batches of sources" OFF)
set(QUORVALE_UNITY_BATCH 16 CACHE STRING "Sources in one batch of a unity build")

# Project-relative paths of sources compiled on their own in a unity build.
# A clash is fixed at its root instead where it can be (one shared
# definition for one purpose, a name of its own for each meaning); list only
# a source that cannot share a batch yet, with the reason beside it.
set(QV_UNITY_ALONE)

function(qv_unity target)
  if(NOT QUORVALE_UNITY)
    return()
  endif()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${QUORVALE_UNITY_BATCH})
  # GCC reads every source after a batch's first as a header, and a header's
  # anonymous-namespace type inside a named entity (a coroutine frame, say)
  # would be an ODR hazard; a source's own types are not.
  target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  get_target_property(sources ${target} SOURCES)
  foreach(source ${sources})
    file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR} "${source}")
    if(relative IN_LIST QV_UNITY_ALONE)
      set_source_files_properties(${source} TARGET_DIRECTORY ${target} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    endif()
  endforeach()
endfunction()

# Where moc runs. A target whose files declare nothing for moc loses its
# autogen step. Otherwise each header declaring a QObject goes through moc
# on its own and the output joins the target's batches, instead of AUTOMOC's
# scan of the target and a compilation of its own: every compilation loads
# the precompiled header, which alone costs about 1.5 s of CPU. A source
# that includes its own moc output (`#include "x.moc"`) keeps AUTOMOC.
function(qv_moc_where_needed target files)
  if(NOT QUORVALE_UNITY)
    return()
  endif()
  set(headers "")
  foreach(file ${files})
    file(STRINGS "${file}" hits REGEX "Q_OBJECT|Q_GADGET|Q_NAMESPACE|Q_PLUGIN_METADATA" LIMIT_COUNT 1)
    if(hits)
      if(NOT file MATCHES "\\.h$")
        return()
      endif()
      list(APPEND headers ${file})
    endif()
  endforeach()
  set_target_properties(${target} PROPERTIES AUTOMOC OFF AUTOUIC OFF)
  if(headers)
    qt6_wrap_cpp(mocs ${headers} TARGET ${target})
    target_sources(${target} PRIVATE ${mocs})
  endif()
endfunction()
