#pragma once

#include "features/import/models/game_import_row.h"
#include "features/import/pipeline/import_rows.h"

namespace qv::importing {

// The games file: opponent and date required; time, location, notes,
// home_away and jersey read when present. No duplicate check.
ImportParseResult<GameImportRow> parseGamesFile(std::string_view text);

// The template "Download template" saves.
extern const char* const kGamesTemplateName;
extern const char* const kGamesTemplateText;

}  // namespace qv::importing
