#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

#include "core/time/date_time.h"
#include "features/leagues/models/league_enums.h"
#include "features/leagues/models/org_season.h"
#include "features/teams/models/team.h"

namespace qv::leagues {

// One team of a league as its dashboard lists it; made fresh on each
// computation, never stored.
struct OrgTeamSummary {
  teams::Team team;
  std::optional<QString> managerName;  // the first admin or coach's display name
  int playerCount = 0;                 // members who are neither admin nor coach
  std::optional<core::DateTime> nextGameAt;
  qint64 outstandingCents = 0;
  bool overdue = false;
  std::optional<QString> divisionName;
  bool loadFailed = false;  // the team's members could not be read

  bool operator==(const OrgTeamSummary&) const = default;
};

// The league's figures over its summaries and the current season's games.
struct OrgDashboardStats {
  int players = 0;
  int teams = 0;
  int gamesThisWeek = 0;
  int overdueTeams = 0;
  qint64 outstandingCents = 0;

  bool operator==(const OrgDashboardStats&) const = default;
};

// A week as the status rule and the games-this-week figure count it.
inline constexpr qint64 kWeekMicros = 7LL * 24 * 3600 * 1'000'000;

// The first that applies: members unread -> active; dues overdue; a next
// game after now and at most a week away (exactly a week included); no
// manager -> dormant; else active.
OrgTeamStatus computeTeamStatus(const OrgTeamSummary& summary, const core::DateTime& now);
// A search blank after trimming matches everything; otherwise the text, put
// in lower case but not trimmed, is looked for in the team, manager and
// division names.
bool matchesTeamSearch(const OrgTeamSummary& summary, const QString& search);
// The chip text of a status ("GAME THIS WEEK", "DUES OVERDUE", ...).
QString teamStatusText(OrgTeamStatus status);
// Week 1 from the season's start date on: whole days since the start
// (truncated toward zero) divided by 7, plus 1. None without a start date
// or before the start. Not capped at the season's weekCount.
std::optional<int> seasonWeekNumber(const OrgSeason& season, const core::DateTime& now);
// "Couldn't load details", or the manager (or "No manager linked yet"), the
// players and "dues overdue" joined by " · ".
QString teamSummaryLine(const OrgTeamSummary& summary);
// `count` followed by " team" for exactly one, else " teams".
QString teamCountText(qsizetype count);

}  // namespace qv::leagues
