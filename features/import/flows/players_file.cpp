/*
 * Reads a players file into rows and marks those that repeat an e-mail or already have an invite.
 * Reading and checking are separate steps: readPlayersFile only fills the rows, and the object
 * from playerRowChecks compares them with each other and with the invited e-mails.
 * parsePlayersFile runs both once. A caller that lets rows be edited keeps a checks object of its
 * own, so a fix or a removal re-checks just the rows it touches.
 */
#include "features/import/flows/players_file.h"

#include "features/import/flows/column_text.h"
#include "features/import/flows/repeat_checks.h"

namespace qv::importing {

namespace {

PlayerImportRow playerRowFromCsv(const CsvRow& row) {
  PlayerImportRow player;
  player.line = row.line;
  player.playerName = columnText(row, "player_name");
  player.email = columnText(row, "email");
  // Without the column this passes empty text, which leaves the player without a number.
  setPlayerJersey(player, columnText(row, "jersey_number"));
  // Set only when the column exists, so a blank cell gives an empty text and a missing column
  // leaves nullopt.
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

ImportParseResult<PlayerImportRow> readPlayersFile(std::string_view text) {
  const std::vector<std::string> required{"player_name", "email"};
  const std::vector<std::string> optional{"jersey_number", "position"};
  const std::function<PlayerImportRow(int)> quoteErrorRow = playerQuoteErrorRow;
  const std::function<PlayerImportRow(const CsvRow&)> rowFromCsv = playerRowFromCsv;
  return parseImportRows(required, quoteErrorRow, rowFromCsv, text, optional);
}

std::unique_ptr<ImportRowChecks<PlayerImportRow>> playerRowChecks(PlayerChecks checks) {
  // The first function gives the text by which rows count as repeats, the second sets a mark that
  // depends on the one row alone.
  return std::make_unique<RepeatChecks<PlayerImportRow>>(
      [](const PlayerImportRow& row) -> const QString& { return row.email; },
      [invited = std::move(checks.invitedEmails)](PlayerImportRow& row) {
        row.alreadyInvited = !row.quoteError && invited.contains(row.email.trimmed().toLower());
      });
}

ImportParseResult<PlayerImportRow> parsePlayersFile(std::string_view text, const PlayerChecks& checks) {
  ImportParseResult<PlayerImportRow> result = readPlayersFile(text);
  // The checks object lives only for this statement; its results stay in the rows.
  playerRowChecks(checks)->checkAll(result.rows);
  return result;
}

}  // namespace qv::importing
