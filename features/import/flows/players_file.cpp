#include "features/import/flows/players_file.h"

#include <QByteArray>

#include "features/import/flows/column_text.h"

namespace qv::importing {

namespace {

PlayerImportRow playerRowFromCsv(const CsvRow& row) {
  PlayerImportRow player;
  player.line = row.line;
  player.playerName = columnText(row, "player_name");
  player.email = columnText(row, "email");
  setPlayerJersey(player, columnText(row, "jersey_number"));
  if (row.value("position")) player.position = columnText(row, "position");
  return player;
}

PlayerImportRow playerQuoteErrorRow(int line) {
  PlayerImportRow player;
  player.line = line;
  player.quoteError = true;
  return player;
}

}  // namespace

const char* const kPlayersTemplateName = "fernhollow-players-template.csv";
const char* const kPlayersTemplateText =
    "player_name,email,jersey_number,position\n"
    "Jordan Avery,jordan.avery@example.com,14,Center\n"
    "Sam Okafor,sam.okafor@example.org,7,Defense\n";

ImportParseResult<PlayerImportRow> parsePlayersFile(std::string_view text, const PlayerChecks& checks) {
  const std::vector<std::string> required{"player_name", "email"};
  const std::vector<std::string> optional{"jersey_number", "position"};
  const std::function<PlayerImportRow(int)> quoteErrorRow = playerQuoteErrorRow;
  const std::function<PlayerImportRow(const CsvRow&)> rowFromCsv = playerRowFromCsv;
  ImportParseResult<PlayerImportRow> result = parseImportRows(required, quoteErrorRow, rowFromCsv, text, optional);
  result.rows = recheckPlayers(std::move(result.rows), checks);
  return result;
}

std::vector<PlayerImportRow> recheckPlayers(std::vector<PlayerImportRow> rows, const PlayerChecks& checks) {
  rows = markDuplicateEmails(std::move(rows));
  for (PlayerImportRow& row : rows) {
    row.alreadyInvited = !row.quoteError && checks.invitedEmails.contains(row.email.trimmed().toLower());
  }
  return rows;
}

std::vector<PlayerImportRow> markDuplicateEmails(std::vector<PlayerImportRow> rows) {
  std::vector<QByteArray> emails;
  emails.reserve(rows.size());
  std::vector<KeyedLine> keyed;
  keyed.reserve(rows.size());
  for (const PlayerImportRow& row : rows) emails.push_back(row.email.toUtf8());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    keyed.push_back(
        {rows[i].line, std::string_view(emails[i].constData(), static_cast<std::size_t>(emails[i].size()))});
  }
  const std::vector<std::optional<int>> firstLines = firstLineWithSameKey(keyed);
  for (std::size_t i = 0; i < rows.size(); ++i) rows[i].duplicateOfLine = firstLines[i];
  return rows;
}

}  // namespace qv::importing
