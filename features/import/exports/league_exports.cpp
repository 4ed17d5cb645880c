/*
 * Turns roster rows and standings into CSV text held in memory. Both exports pass text through the
 * formula guard first and quote it afterwards. The roster leaves quoting to writeCsv, while the
 * standings are put together by hand because their team names are quoted even when they need not
 * be.
 */
#include "features/import/exports/league_exports.h"

#include "features/import/csv/csv_writer.h"
#include "features/import/exports/csv_formula_guard.h"

namespace qv::importing {

namespace {

std::string guarded(const QString& text) { return guardedCsvText(text.toStdString()); }

// Doubles inner quotes and wraps the whole: The "Herons" becomes "The ""Herons""".
std::string alwaysQuoted(const std::string& text) {
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + '"';
}

}  // namespace

std::string rosterExportCsv(const std::vector<RosterExportRow>& rows) {
  std::vector<std::vector<std::string>> lines;
  lines.reserve(rows.size());
  for (const RosterExportRow& row : rows) {
    // The fields must stay in the order of the header passed to writeCsv below, which is not the
    // order of the struct. A missing e-mail becomes an empty field, so the columns don't shift.
    lines.push_back({guarded(row.playerName), guarded(row.email.value_or(QString())), guarded(row.jerseyNumber),
                     guarded(row.position), guarded(row.teamName)});
  }
  return writeCsv({"player_name", "email", "jersey_number", "position", "team"}, lines);
}

std::string standingsCsv(const leagues::Standings& table) {
  std::string out = "Rank,Team,W,L,T,Points,GF,GA,GD\n";
  int rank = 0;
  for (const leagues::StandingRow& row : table) {
    // The guard has to run before the quoting; afterwards the first character would be a quote and
    // no formula would match. So =1+1 is written as "'=1+1".
    out += std::to_string(++rank) + ',' + alwaysQuoted(guarded(row.name));
    // In the header's order from W to GD. These are numbers and skip the guard, so a goal
    // difference of -2 stays a number in the spreadsheet.
    for (const int figure :
         {row.wins, row.losses, row.ties, row.points(), row.goalsFor, row.goalsAgainst, row.goalDifference()})
      out += ',' + std::to_string(figure);
    out += '\n';
  }
  return out;
}

}  // namespace qv::importing
