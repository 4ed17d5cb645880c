#include "features/import/flows/teams_file.h"

#include <algorithm>

#include "features/import/flows/column_text.h"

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

ImportParseResult<TeamImportRow> parseTeamsFile(std::string_view text, const LeagueTeamIndex& league) {
  const std::vector<std::string> required{"team_name", "captain_email"};
  const std::function<TeamImportRow(int)> quoteErrorRow = teamQuoteErrorRow;
  const std::function<TeamImportRow(const CsvRow&)> rowFromCsv = teamRowFromCsv;
  ImportParseResult<TeamImportRow> result = parseImportRows(required, quoteErrorRow, rowFromCsv, text);
  result.rows = markTeamConflicts(std::move(result.rows), league);
  return result;
}

std::vector<TeamImportRow> markTeamConflicts(std::vector<TeamImportRow> rows, const LeagueTeamIndex& league) {
  std::vector<QByteArray> names;
  names.reserve(rows.size());
  for (const TeamImportRow& row : rows) names.push_back(row.teamName.toUtf8());
  std::vector<KeyedLine> keyed;
  keyed.reserve(rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i)
    keyed.push_back({rows[i].line, std::string_view(names[i].constData(), static_cast<std::size_t>(names[i].size()))});
  const std::vector<std::optional<int>> firstLines = firstLineWithSameKey(keyed);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    rows[i].duplicateOfLine = firstLines[i];
    const auto found = league.constFind(teamNameKey(rows[i].teamName));
    rows[i].existingTeamId =
        found == league.constEnd() || rows[i].teamName.trimmed().isEmpty() ? std::nullopt : std::optional(*found);
  }
  return rows;
}

int teamsToCreate(const std::vector<TeamImportRow>& rows) {
  return static_cast<int>(
      std::count_if(rows.begin(), rows.end(), [](const TeamImportRow& row) { return row.createsTeam(); }));
}

}  // namespace qv::importing
