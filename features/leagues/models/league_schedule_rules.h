#pragma once

#include <QSet>
#include <QString>
#include <vector>

#include "core/time/date_time.h"
#include "features/leagues/models/league_game.h"

// The rules of a league season's schedule: venue conflicts, the upcoming and
// played sections, and the start time as the backend takes it.
namespace qv::leagues {

// Games at the same venue (trimmed, case ignored, not blank) starting less
// than 90 minutes apart; a game never conflicts with one of its own id, nor
// a playoff game (it has no start of its own) with any.
bool gamesConflict(const LeagueGame& a, const LeagueGame& b);
// Games less than 90 minutes apart that put one team on the field twice,
// wherever they are played.
bool gamesBookATeamTwice(const LeagueGame& a, const LeagueGame& b);

// The ids of the games in some conflict, each pair tested once: those that
// share a venue, those that book a team twice; a game may be in both.
struct ScheduleConflicts {
  QSet<QString> venue;
  QSet<QString> team;
  QSet<QString> all() const { return venue + team; }
  bool operator==(const ScheduleConflicts&) const = default;
};
ScheduleConflicts findScheduleConflicts(const std::vector<LeagueGame>& games);
// The banner over the schedule: "3 games share a venue less than 90 minutes
// apart.", "2 games book a team twice less than 90 minutes apart.", or both
// kinds in one sentence; empty without conflicts.
QString conflictBannerText(const ScheduleConflicts& conflicts);
// "LAKESIDE RINK CONFLICT" for "Lakeside Rink · Rink A": the venue before the
// first "·"; "CONFLICT" when nothing stands there.
QString conflictBadgeLabel(const std::optional<QString>& location);
// A game's badge: the venue's when it shares one, else "TEAM BOOKED TWICE".
QString conflictBadgeLabel(const LeagueGame& game, const ScheduleConflicts& conflicts);

struct ScheduleSections {
  std::vector<LeagueGame> upcoming;  // not decided and starting after now (or a playoff game), soonest first
  std::vector<LeagueGame> played;    // the rest, newest first
};
// From games in start order.
ScheduleSections splitSchedule(const std::vector<LeagueGame>& games, const core::DateTime& now);

// What a playoff game's card shows where a game shows its date, since it
// has none of its own: "PLAYOFFS · ROUND 2" (rounds counted from 1).
QString playoffRoundLine(const LeagueGame& game);

// The instant in UTC as ISO 8601 with milliseconds and "Z".
QString leagueStartTimeText(const core::DateTime& start);

}  // namespace qv::leagues
