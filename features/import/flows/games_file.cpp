/*
 * Reads the text of a games file into import rows. parseImportRows does the walking and calls back
 * into the two functions here: one fills a row from a parsed line, the other stands in for a line
 * with an unmatched quote. Cells are kept as text, so a bad date or time does not stop the parse
 * but shows later as the row's issue.
 */
#include "features/import/flows/games_file.h"

#include "features/import/flows/column_text.h"

namespace qv::importing {

namespace {

GameImportRow gameRowFromCsv(const CsvRow& row) {
  GameImportRow game;
  game.line = row.line;
  game.opponent = columnText(row, "opponent");
  game.date = columnText(row, "date");
  game.time = columnText(row, "time");
  // Location and notes stay optional: nullopt means the file has no such column, an empty text
  // that the cell was blank.
  game.location = optionalColumnText(row, "location");
  game.notes = optionalColumnText(row, "notes");
  game.homeAway = columnText(row, "home_away");
  game.jersey = columnText(row, "jersey");
  return game;
}

// Only the line number and the flag are set, so the user can find the broken line; its text is not
// carried over.
GameImportRow gameQuoteErrorRow(int line) {
  GameImportRow game;
  game.line = line;
  game.quoteError = true;
  return game;
}

}  // namespace

const char* const kGamesTemplateName = "fernhollow-games-template.csv";
// The column names have to match those read above. The second game leaves its notes blank, which
// shows that an optional cell may be empty.
const char* const kGamesTemplateText =
    "opponent,date,time,location,notes,home_away,jersey\n"
    "Riverside FC,2026-10-04,18:30,Field 2,Arrive 20 minutes early,home,light\n"
    "Harbor Hawks,2026-10-11,10:00,Harbor Rink,,away,dark\n";

ImportParseResult<GameImportRow> parseGamesFile(std::string_view text) {
  // These columns must be in the header, while a blank cell under them is left for the row's own
  // issue.
  const std::vector<std::string> required{"opponent", "date", "time"};
  const std::function<GameImportRow(int)> quoteErrorRow = gameQuoteErrorRow;
  const std::function<GameImportRow(const CsvRow&)> rowFromCsv = gameRowFromCsv;
  return parseImportRows(required, quoteErrorRow, rowFromCsv, text);
}

}  // namespace qv::importing
