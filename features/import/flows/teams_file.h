#pragma once

#include <QHash>
#include <QString>
#include <memory>
#include <string_view>
#include <vector>

#include "features/import/models/team_import_row.h"
#include "features/import/pipeline/import_row_checks.h"
#include "features/import/pipeline/import_rows.h"

namespace qv::importing {

// The league's teams by name key (teamNameKey) to id; of two teams with
// one key the later one wins.
using LeagueTeamIndex = QHash<QString, QString>;
LeagueTeamIndex leagueTeamIndex(const std::vector<std::pair<QString, QString>>& namesAndIds);

// The teams file: team_name and captain_email required, captain_name and
// division read when present; the rows as read, not checked yet.
ImportParseResult<TeamImportRow> readTeamsFile(std::string_view text);

// A teams file's checks: each row's duplicateOfLine (the first earlier row
// with the same name, letter case and blanks around it aside) and
// existingTeamId (the league's team of that name); everything else, the
// resolution too, stays.
std::unique_ptr<ImportRowChecks<TeamImportRow>> teamRowChecks(LeagueTeamIndex league);

// The teams file read and checked against itself and the league.
ImportParseResult<TeamImportRow> parseTeamsFile(std::string_view text, const LeagueTeamIndex& league);

// The template "Download template" saves.
extern const char* const kTeamsTemplateName;
extern const char* const kTeamsTemplateText;

}  // namespace qv::importing
