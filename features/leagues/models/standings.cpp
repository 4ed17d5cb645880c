/*
 * Builds a league table from its games and orders it. Named teams get their rows first, then each
 * decided regular-season game adds to two rows, creating those still absent, and the finished rows
 * are sorted by the shared comparison. Nothing is kept between calls.
 */
#include "features/leagues/models/standings.h"

#include <QHash>
#include <algorithm>

namespace qv::leagues {

namespace {

// Called once from each side of a game with the scores swapped, so a 3-1 game adds a win and 3:1
// goals to one row and a loss and 1:3 to the other.
void countResult(StandingRow& row, int scored, int conceded) {
  if (scored > conceded) {
    ++row.wins;
  } else if (scored < conceded) {
    ++row.losses;
  } else {
    ++row.ties;
  }
  row.goalsFor += scored;
  row.goalsAgainst += conceded;
}

}  // namespace

Standings computeStandings(const std::vector<LeagueGame>& games,
                           const std::vector<std::pair<QString, QString>>& namesById) {
  Standings rows;
  QHash<QString, size_t> indexOf;
  // Hands out an index and not a reference, because push_back may move the rows. The first name
  // seen for an id stays.
  const auto rowFor = [&](const QString& teamId, const QString& name) {
    const auto found = indexOf.constFind(teamId);
    if (found != indexOf.constEnd()) return *found;
    indexOf.insert(teamId, rows.size());
    rows.push_back(StandingRow{.teamId = teamId, .name = name});
    return rows.size() - 1;
  };
  // Runs before the games so that these names take precedence over the ones stored on games.
  for (const auto& [teamId, name] : namesById) rowFor(teamId, name);
  for (const LeagueGame& game : games) {
    // The score dereferences below rely on this check. Playoff games don't count towards the
    // table.
    if (!isDecided(game) || isPlayoffGame(game)) continue;
    // Both rows first: creating the second may move the first.
    const size_t home = rowFor(game.homeTeamId, game.homeTeamName);
    const size_t away = rowFor(game.awayTeamId, game.awayTeamName);
    countResult(rows[home], *game.homeScore, *game.awayScore);
    countResult(rows[away], *game.awayScore, *game.homeScore);
  }
  // Being stable, the sort leaves rows that compare equal in the order they were created.
  std::stable_sort(rows.begin(), rows.end(),
                   [](const StandingRow& a, const StandingRow& b) { return compareStandingRows(a, b) < 0; });
  return rows;
}

int compareStandingRows(const StandingRow& a, const StandingRow& b) {
  // Subtracting a from b puts the higher value first: 7 points against 5 gives 5 - 7 = -2, so a
  // leads.
  if (a.points() != b.points()) return b.points() - a.points();
  if (a.goalDifference() != b.goalDifference()) return b.goalDifference() - a.goalDifference();
  if (a.wins != b.wins) return b.wins - a.wins;
  return a.name.toLower().compare(b.name.toLower());
}

QString goalDifferenceText(int difference) {
  if (difference > 0) return QStringLiteral("+") + QString::number(difference);
  // The number is negated so that it prints without its own hyphen: -3 becomes U+2212 followed by
  // "3".
  if (difference < 0) return QChar(0x2212) + QString::number(-difference);
  return QStringLiteral("0");
}

}  // namespace qv::leagues
