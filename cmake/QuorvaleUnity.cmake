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
set(QV_UNITY_ALONE
  app/routes/team_routes.cpp
  backend/leagues/league_rules.cpp
  core/ui/controls/pav_choice_pill.cpp
  core/ui/controls/pav_tag.cpp
  core/ui/controls/pav_text_button.cpp
  core/ui/fields/pav_picker_field.cpp
  core/ui/fields/pav_text_field.cpp
  core/ui/lists/pav_list_view_test.cpp
  core/ui/navigation/pav_side_nav.cpp
  core/ui/navigation/pav_tab_bar.cpp
  core/ui/navigation/side_menu.cpp
  core/ui/sheets/text_prompt_sheet_test.cpp
  features/accounts/state/register_controller.cpp
  features/dues/models/request_form_test.cpp
  features/dues/state/dues_providers.cpp
  features/dues/views/team_dues_card.cpp
  features/import/flows/players_file.cpp
  features/schedule/state/schedule_rows.cpp
  features/teams/state/my_teams/teams_chunk_stream.cpp
  features/teams/views/previews/team_pages_preview.cpp
  features/teams/views/previews/team_screens_preview.cpp
  features/teams/views/previews/team_shell_preview.cpp
  platform/auth/auth_test.cpp
  platform/auth/provider_tokens.cpp
  platform/device/preferences_store_test.cpp
  platform/docdb/resource_path.cpp
  platform/docdb/write_op.cpp
  platform/remote/client_connection.cpp
  platform/remote/protocol/push_delivery.cpp
  platform/remote/request_bundling_test.cpp
  platform/remote/write_log.cpp
  platform/router/router_test.cpp
  platform/router/router_view_test.cpp
  server/server_settings.cpp
  spreadsheet/formula/formula_shift_test.cpp
  spreadsheet/model/compact_cells.cpp
  spreadsheet/xlsx/merged_cells_test.cpp
  spreadsheet/xlsx/sheet_data_test.cpp
  spreadsheet/xlsx/sheet_settings_test.cpp
  spreadsheet/xlsx/style_elements.cpp
  spreadsheet/xlsx/styles_part.cpp
)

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
