#pragma once

#include <QSet>
#include <QString>
#include <memory>
#include <vector>

#include "features/import/models/player_import_row.h"
#include "features/import/pipeline/import_row_checks.h"
#include "features/import/pipeline/import_rows.h"

namespace qv::importing {

// What the rows are checked against besides each other: the e-mails that
// have an invite waiting for them (lower case).
struct PlayerChecks {
  QSet<QString> invitedEmails;
};

// The players file: player_name and email required, jersey_number and
// position read when present; the rows as read, not checked yet.
ImportParseResult<PlayerImportRow> readPlayersFile(std::string_view text);

// A players file's checks: each row's duplicateOfLine (the line of the
// first earlier row with the same e-mail, letter case and blanks around it
// aside) and its waiting invite.
std::unique_ptr<ImportRowChecks<PlayerImportRow>> playerRowChecks(PlayerChecks checks);

// The players file read and checked.
ImportParseResult<PlayerImportRow> parsePlayersFile(std::string_view text, const PlayerChecks& checks = {});

// The template "Download template" saves.
extern const char* const kPlayersTemplateName;
extern const char* const kPlayersTemplateText;

}  // namespace qv::importing
