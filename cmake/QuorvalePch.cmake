# QUORVALE_PCH: the standard library, Qt, QCoro and GoogleTest parsed once
# per build instead of once per translation unit. Four headers are
# precompiled, one per set of flags the modules compile with: libraries and
# test programs (-fPIC against -fPIE), each with Qt or without. Every module
# reuses the one that matches (REUSE_FROM), so GCC accepts it: a header
# precompiled under other flags or macro values is refused, and
# -Winvalid-pch with -Werror turns that into a build error instead of a
# silent full parse.
#
# What the headers hold is in scope in every source of a PCH build, so a
# missing #include compiles there and fails in a plain configure (off by
# default) or the sanitizer build: build one of those before landing a new
# file's includes. <QTest> stays out: it reads QT_TESTCASE_BUILDDIR, which
# differs per test program.

option(QUORVALE_PCH "Precompile the standard library, Qt and GoogleTest headers" OFF)

set(QV_PCH_STD
  <algorithm> <array> <charconv> <chrono> <cmath> <cstddef> <cstdint> <cstring> <deque>
  <exception> <functional> <limits> <map> <memory> <optional> <set> <span> <stdexcept>
  <string> <string_view> <tuple> <unordered_map> <unordered_set> <utility> <variant> <vector>)
set(QV_PCH_QT
  <QByteArray> <QCborArray> <QCborMap> <QCborValue> <QCoreApplication> <QDateTime> <QDir> <QFile>
  <QHash> <QJsonArray> <QJsonDocument> <QJsonObject> <QList> <QMap> <QObject> <QPointer>
  <QRegularExpression> <QSet> <QString> <QStringList> <QTimer> <QUrl> <QVariant> <QVariantMap>
  <qcoro/qcorotask.h>
  <QApplication> <QColor> <QEvent> <QHBoxLayout> <QLabel> <QLineEdit> <QPainter> <QPainterPath>
  <QScrollArea> <QVBoxLayout> <QWidget>)
set(QV_PCH_TEST <gtest/gtest.h> <gmock/gmock.h>)

# The targets that own the four headers. GCC refuses a header precompiled
# with a macro the user lacks, so the owners define only what every user of
# theirs defines (Qt Core's and GoogleTest's macros) and see the other Qt
# modules' headers through their include paths alone; a user's further
# QT_*_LIB macros are fine, since no precompiled header reads them.
function(qv_pch_owners)
  set(main "${PROJECT_BINARY_DIR}/pch/main.cpp")
  file(CONFIGURE OUTPUT "${main}" CONTENT "int main() { return 0; }\n")
  set(qt_includes $<TARGET_PROPERTY:Qt6::Gui,INTERFACE_INCLUDE_DIRECTORIES>
                  $<TARGET_PROPERTY:Qt6::Widgets,INTERFACE_INCLUDE_DIRECTORIES>)

  add_library(qv_pch_lib_std STATIC "${main}")
  target_precompile_headers(qv_pch_lib_std PRIVATE ${QV_PCH_STD})

  add_library(qv_pch_lib_qt STATIC "${main}")
  target_link_libraries(qv_pch_lib_qt PRIVATE QCoro6::Core)
  target_include_directories(qv_pch_lib_qt SYSTEM PRIVATE ${qt_includes})
  target_precompile_headers(qv_pch_lib_qt PRIVATE ${QV_PCH_STD} ${QV_PCH_QT})

  set(owners qv_pch_lib_std qv_pch_lib_qt)
  # The test owners only where there are tests (GoogleTest is found only then).
  if(QUORVALE_TESTS)
    add_executable(qv_pch_test_std "${main}")
    target_link_libraries(qv_pch_test_std PRIVATE GTest::gmock)
    target_precompile_headers(qv_pch_test_std PRIVATE ${QV_PCH_STD} ${QV_PCH_TEST})

    # The Qt test programs' printers come with the header, since it must be the
    # first thing a source includes.
    add_executable(qv_pch_test_qt "${main}")
    target_link_libraries(qv_pch_test_qt PRIVATE QCoro6::Core GTest::gmock)
    target_include_directories(qv_pch_test_qt SYSTEM PRIVATE ${qt_includes})
    target_precompile_headers(qv_pch_test_qt PRIVATE ${QV_PCH_STD} ${QV_PCH_QT} ${QV_PCH_TEST}
                              "${PROJECT_SOURCE_DIR}/platform/testing/qt_printers.h")
    list(APPEND owners qv_pch_test_std qv_pch_test_qt)
  endif()

  foreach(owner ${owners})
    set_target_properties(${owner} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
    qv_pch_warnings(${owner})
  endforeach()
endfunction()

# GCC 12 inlines differently through a precompiled header and at -O1, and
# then sees std::string copies out of bounds that are not (-Warray-bounds,
# -Wstringop-overflow) and std::optional<QString> members read before they
# are set that are not (-Wmaybe-uninitialized, as in the sanitizer build);
# the plain build keeps the warnings.
set(QV_PCH_QUIET -Wno-array-bounds -Wno-stringop-overflow -Wno-maybe-uninitialized)

function(qv_pch_warnings target)
  qv_warnings(${target})
  target_compile_options(${target} PRIVATE ${QV_PCH_QUIET})
  if(QUORVALE_UNITY)
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endif()
endfunction()

# True in <out> when <target> links Qt, directly or through what it links.
function(qv_links_qt target out)
  set(seen "")
  set(queue ${target})
  while(queue)
    list(POP_FRONT queue item)
    if(item IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${item})
    if(item MATCHES "^Qt6::")
      set(${out} TRUE PARENT_SCOPE)
      return()
    endif()
    if(TARGET ${item})
      get_target_property(type ${item} TYPE)
      if(NOT type STREQUAL "INTERFACE_LIBRARY")
        get_target_property(direct ${item} LINK_LIBRARIES)
        if(direct)
          list(APPEND queue ${direct})
        endif()
      endif()
      get_target_property(interface ${item} INTERFACE_LINK_LIBRARIES)
      if(interface)
        list(APPEND queue ${interface})
      endif()
    endif()
  endwhile()
  set(${out} FALSE PARENT_SCOPE)
endfunction()

# Registers a module's library or test program; qv_precompiled_headers()
# gives each its header once every target of the tree exists.
function(qv_pch target kind)
  if(QUORVALE_PCH)
    set_property(GLOBAL APPEND PROPERTY QV_PCH_USERS "${target}:${kind}")
  endif()
endfunction()

function(qv_precompiled_headers)
  if(NOT QUORVALE_PCH)
    return()
  endif()
  qv_pch_owners()
  get_property(users GLOBAL PROPERTY QV_PCH_USERS)
  foreach(user ${users})
    string(REPLACE ":" ";" parts "${user}")
    list(GET parts 0 target)
    list(GET parts 1 kind)
    qv_links_qt(${target} qt)
    target_compile_options(${target} PRIVATE ${QV_PCH_QUIET})
    if(qt)
      target_precompile_headers(${target} REUSE_FROM qv_pch_${kind}_qt)
    else()
      target_precompile_headers(${target} REUSE_FROM qv_pch_${kind}_std)
    endif()
  endforeach()
endfunction()
