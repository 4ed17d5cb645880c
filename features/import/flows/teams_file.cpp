/*
 * Turns the text of a teams CSV into import rows and marks those that clash with one another or
 * with the league's teams. Reading and checking are separate steps: readTeamsFile yields unmarked
 * rows, and a checks object from teamRowChecks sets the marks. parseTeamsFile does both and drops
 * its checks object, so a caller who edits rows afterwards needs its own, with checkAll run on it
 * first.
 */
#include "features/import/flows/teams_file.h"

#include <algorithm>

#include "features/import/flows/column_text.h"
#include "features/import/flows/repeat_checks.h"

namespace qv::importing {

namespace {

TeamImportRow teamRowFromCsv(const CsvRow& row) {
  TeamImportRow team;
  team.line = row.line;
  team.teamName = columnText(row, "team_name");
  team.captainEmail = columnText(row, "captain_email");
  team.captainName = optionalColumnText(row, "captain_name");
  team.division = optionalColumnText(row, "division");
  return team;
}

// The name and e-mail stay blank here; issue() tests quoteError first, so the row reports the
// quote and not a missing name.
TeamImportRow teamQuoteErrorRow(int line) {
  TeamImportRow team;
  team.line = line;
  team.quoteError = true;
  return team;
}

}  // namespace

const char* const kTeamsTemplateName = "fernhollow-teams-template.csv";
const char* const kTeamsTemplateText =
    "team_name,captain_email,captain_name,division\n"
    "Harbor Hawks,casey.morgan@example.com,Casey Morgan,Adult A\n"
    "Riverside Rovers,drew.patel@example.org,Drew Patel,Adult A\n";

LeagueTeamIndex leagueTeamIndex(const std::vector<std::pair<QString, QString>>& namesAndIds) {
  LeagueTeamIndex index;
  for (const auto& [name, id] : namesAndIds) index.insert(teamNameKey(name), id);
  return index;
}

ImportParseResult<TeamImportRow> readTeamsFile(std::string_view text) {
  const std::vector<std::string> required{"team_name", "captain_email"};
  const std::function<TeamImportRow(int)> quoteErrorRow = teamQuoteErrorRow;
  const std::function<TeamImportRow(const CsvRow&)> rowFromCsv = teamRowFromCsv;
  return parseImportRows(required, quoteErrorRow, rowFromCsv, text);
}

std::unique_ptr<ImportRowChecks<TeamImportRow>> teamRowChecks(LeagueTeamIndex league) {
  // The return type has to be spelled out: without it the lambda would return a QString copy, and
  // the key function would hand out a reference to a temporary.
  return std::make_unique<RepeatChecks<TeamImportRow>>(
      [](const TeamImportRow& row) -> const QString& { return row.teamName; },
      [league = std::move(league)](TeamImportRow& row) {
        const auto found = league.constFind(teamNameKey(row.teamName));
        // Assigned on every check, found or not, so a renamed row loses the id of its old name.
        row.existingTeamId =
            found == league.constEnd() || row.teamName.trimmed().isEmpty() ? std::nullopt : std::optional(*found);
      });
}

ImportParseResult<TeamImportRow> parseTeamsFile(std::string_view text, const LeagueTeamIndex& league) {
  ImportParseResult<TeamImportRow> result = readTeamsFile(text);
  teamRowChecks(league)->checkAll(result.rows);
  return result;
}

}  // namespace qv::importing
