#pragma once

#include <QString>
#include <vector>

#include "features/import/models/player_import_row.h"
#include "features/import/pipeline/import_rows.h"

namespace qv::importing {

// The players file: player_name and email required, jersey_number and
// position read when present; rows marked for repeated e-mails.
ImportParseResult<PlayerImportRow> parsePlayersFile(std::string_view text);

// Every row's duplicateOfLine recomputed: the line of the first earlier
// row with the same e-mail (letter case and blanks around it aside).
std::vector<PlayerImportRow> markDuplicateEmails(std::vector<PlayerImportRow> rows);

// The template "Download template" saves.
extern const char* const kPlayersTemplateName;
extern const char* const kPlayersTemplateText;

}  // namespace qv::importing
