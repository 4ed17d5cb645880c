#include "features/import/flows/games_file.h"

namespace qv::importing {

namespace {

std::optional<QString> optionalText(const CsvRow& row, std::string_view column) {
  const std::optional<std::string_view> value = row.value(column);
  if (!value) return std::nullopt;
  return QString::fromUtf8(value->data(), static_cast<qsizetype>(value->size()));
}

QString textOf(const CsvRow& row, std::string_view column) { return optionalText(row, column).value_or(QString()); }

GameImportRow gameRowFromCsv(const CsvRow& row) {
  GameImportRow game;
  game.line = row.line;
  game.opponent = textOf(row, "opponent");
  game.date = textOf(row, "date");
  game.time = textOf(row, "time");
  game.location = optionalText(row, "location");
  game.notes = optionalText(row, "notes");
  game.homeAway = textOf(row, "home_away");
  game.jersey = textOf(row, "jersey");
  return game;
}

GameImportRow gameQuoteErrorRow(int line) {
  GameImportRow game;
  game.line = line;
  game.quoteError = true;
  return game;
}

}  // namespace

const char* const kGamesTemplateName = "fernhollow-games-template.csv";
const char* const kGamesTemplateText =
    "opponent,date,time,location,notes,home_away,jersey\n"
    "Riverside FC,2026-10-04,18:30,Field 2,Arrive 20 minutes early,home,light\n"
    "Harbor Hawks,2026-10-11,10:00,Harbor Rink,,away,dark\n";

ImportParseResult<GameImportRow> parseGamesFile(std::string_view text) {
  const std::vector<std::string> required{"opponent", "date"};
  const std::function<GameImportRow(int)> quoteErrorRow = gameQuoteErrorRow;
  const std::function<GameImportRow(const CsvRow&)> rowFromCsv = gameRowFromCsv;
  return parseImportRows(required, quoteErrorRow, rowFromCsv, text);
}

}  // namespace qv::importing
