#pragma once

#include <optional>

#include "features/schedule/data/event_repository.h"
#include "features/schedule/models/team_event.h"
#include "features/teams/models/season.h"
#include "features/teams/models/team.h"
#include "features/teams/models/team_role.h"

namespace qv::teams {

// The next event's answers; all 0 without a running season or a next event.
struct RsvpCounts {
  int going = 0;
  int maybe = 0;
  int notGoing = 0;
  int noReply = 0;

  bool operator==(const RsvpCounts&) const = default;
};

// One row of My teams.
struct TeamSummary {
  Team team;
  // None without a member document.
  std::optional<TeamRole> role;
  std::optional<Season> currentSeason;
  int memberCount = 0;
  // None without a running season.
  std::optional<schedule::TeamEvent> nextEvent;
  RsvpCounts rsvpCounts;
  // The newest season, only when none runs.
  std::optional<Season> lastSeason;

  bool operator==(const TeamSummary&) const = default;
};

// The counted answers, with the members who gave none (never below 0: more
// answers than members, from members who left, count as no one missing).
RsvpCounts rsvpCountsOf(const schedule::RsvpStatusCounts& counted, int memberCount);

// Teams with a running season first, then by name in lower case.
bool compareTeamSummaries(const TeamSummary& a, const TeamSummary& b);

}  // namespace qv::teams
