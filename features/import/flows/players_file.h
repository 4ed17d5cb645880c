#pragma once

#include <QSet>
#include <QString>
#include <vector>

#include "features/import/models/player_import_row.h"
#include "features/import/pipeline/import_rows.h"

namespace qv::importing {

// What the rows are checked against besides each other: the e-mails that
// have an invite waiting for them (lower case).
struct PlayerChecks {
  QSet<QString> invitedEmails;
};

// The players file: player_name and email required, jersey_number and
// position read when present; rows marked for repeated e-mails and against
// the checks.
ImportParseResult<PlayerImportRow> parsePlayersFile(std::string_view text, const PlayerChecks& checks = {});

// Every row's duplicateOfLine recomputed: the line of the first earlier
// row with the same e-mail (letter case and blanks around it aside).
std::vector<PlayerImportRow> markDuplicateEmails(std::vector<PlayerImportRow> rows);

// Every row checked again: its repeats and its waiting invite.
std::vector<PlayerImportRow> recheckPlayers(std::vector<PlayerImportRow> rows, const PlayerChecks& checks);

// The template "Download template" saves.
extern const char* const kPlayersTemplateName;
extern const char* const kPlayersTemplateText;

}  // namespace qv::importing
