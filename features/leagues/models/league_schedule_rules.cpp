/*
 * Finds games that clash, words those clashes for the schedule screen and splits a season into
 * upcoming and played. Both pair tests rest on one closeness check; findScheduleConflicts runs
 * them over the whole list and collects game ids in two sets, which the banner and badge texts
 * then read. The split relies on its input already being in start order.
 */
#include "features/leagues/models/league_schedule_rules.h"

#include <QDateTime>
#include <algorithm>

namespace qv::leagues {

namespace {

constexpr qint64 kConflictWindowMicros = 90LL * 60 * 1'000'000;

QString venueOf(const LeagueGame& game) { return game.location.value_or(QString()).trimmed().toLower(); }

// A playoff game's start is only the moment its entrants became known, so
// it is never close in time to another game.
bool closeInTime(const LeagueGame& a, const LeagueGame& b) {
  if (isPlayoffGame(a) || isPlayoffGame(b)) return false;
  const qint64 apart = a.startTime.microsecondsSinceEpoch() - b.startTime.microsecondsSinceEpoch();
  // The limit is exclusive: starts 89 minutes apart are close, starts exactly 90 minutes apart are
  // not.
  return (apart < 0 ? -apart : apart) < kConflictWindowMicros;
}

}  // namespace

bool gamesConflict(const LeagueGame& a, const LeagueGame& b) {
  // The ids are optional, and two empty ones compare equal, so two games without an id do not
  // conflict either.
  if (a.id == b.id) return false;
  const QString venue = venueOf(a);
  // Checking one venue for blank is enough, because the equality test covers the other.
  return !venue.isEmpty() && venue == venueOf(b) && closeInTime(a, b);
}

bool gamesBookATeamTwice(const LeagueGame& a, const LeagueGame& b) {
  if (a.id == b.id || !closeInTime(a, b)) return false;
  const auto plays = [](const LeagueGame& game, const QString& teamId) {
    // An empty team id matches nothing; otherwise two games whose teams are still blank would seem
    // to share one.
    return !teamId.isEmpty() && (game.homeTeamId == teamId || game.awayTeamId == teamId);
  };
  return plays(b, a.homeTeamId) || plays(b, a.awayTeamId);
}

ScheduleConflicts findScheduleConflicts(const std::vector<LeagueGame>& games) {
  ScheduleConflicts conflicts;
  const auto mark = [](QSet<QString>& into, const LeagueGame& a, const LeagueGame& b) {
    // A game without an id cannot be recorded, but its partner in the pair still is.
    if (a.id) into.insert(*a.id);
    if (b.id) into.insert(*b.id);
  };
  for (size_t i = 0; i < games.size(); ++i) {
    // Starting at i + 1 skips comparing a game with itself and meets each pair once. The work
    // grows with the square of the list.
    for (size_t j = i + 1; j < games.size(); ++j) {
      if (gamesConflict(games[i], games[j])) mark(conflicts.venue, games[i], games[j]);
      if (gamesBookATeamTwice(games[i], games[j])) mark(conflicts.team, games[i], games[j]);
    }
  }
  return conflicts;
}

QString conflictBannerText(const ScheduleConflicts& conflicts) {
  // The count comes from the union, so a game in both sets counts once: venue {a, b} and team {b,
  // c} make 3 games.
  const qsizetype count = conflicts.all().size();
  if (count == 0) return QString();
  const QString games = QString::number(count) + QStringLiteral(" games ");
  const QString apart = QStringLiteral(" less than 90 minutes apart.");
  if (conflicts.team.isEmpty()) return games + QStringLiteral("share a venue") + apart;
  if (conflicts.venue.isEmpty()) return games + QStringLiteral("book a team twice") + apart;
  return games + QStringLiteral("share a venue or book a team twice") + apart;
}

QString conflictBadgeLabel(const LeagueGame& game, const ScheduleConflicts& conflicts) {
  // The venue wins when a game is in both sets. The team text below is returned without a check,
  // so ask only about games that are in a conflict.
  if (game.id && conflicts.venue.contains(*game.id)) return conflictBadgeLabel(game.location);
  return QStringLiteral("TEAM BOOKED TWICE");
}

QString conflictBadgeLabel(const std::optional<QString>& location) {
  const QString venue = location.value_or(QString()).trimmed();
  // With no dot in the text, section returns all of it. A location such as "· Rink A" leaves
  // nothing before the dot and gets the plain label.
  const QString beforeDot = venue.section(QChar(0x00B7), 0, 0).trimmed();
  return beforeDot.isEmpty() ? QStringLiteral("CONFLICT") : beforeDot.toUpper() + QStringLiteral(" CONFLICT");
}

ScheduleSections splitSchedule(const std::vector<LeagueGame>& games, const core::DateTime& now) {
  ScheduleSections sections;
  for (const LeagueGame& game : games) {
    // A playoff game still to be decided is coming up whatever its start says.
    const bool ahead = !isDecided(game) && (game.startTime > now || isPlayoffGame(game));
    (ahead ? sections.upcoming : sections.played).push_back(game);
  }
  // Both lists are filled earliest first; only the played one is turned round.
  std::reverse(sections.played.begin(), sections.played.end());
  return sections;
}

QString playoffRoundLine(const LeagueGame& game) {
  // Stored rounds count from 0, so 1 shows as ROUND 2, and a missing round shows as ROUND 1.
  return QStringLiteral("PLAYOFFS · ROUND %1").arg(game.bracketRound.value_or(0) + 1);
}

// The division drops anything finer than a millisecond: 1,500,999 microseconds becomes
// 1970-01-01T00:00:01.500Z.
QString leagueStartTimeText(const core::DateTime& start) {
  // In UTC proper (not a zone of offset zero), which ISO 8601 writes as "Z".
  return QDateTime::fromMSecsSinceEpoch(start.microsecondsSinceEpoch() / 1000).toUTC().toString(Qt::ISODateWithMs);
}

}  // namespace qv::leagues
