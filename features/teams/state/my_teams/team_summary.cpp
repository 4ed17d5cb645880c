/*
 * Derives an event's missing replies from its counted answers and defines the order of the
 * summaries.
 */
#include "features/teams/state/my_teams/team_summary.h"

#include <algorithm>

namespace qv::teams {

RsvpCounts rsvpCountsOf(const schedule::RsvpStatusCounts& counted, int memberCount) {
  const int answered = counted.going + counted.maybe + counted.notGoing;
  // 12 members with 5 + 2 + 1 answers leave 4; with 15 answers, -3 becomes 0.
  return RsvpCounts{counted.going, counted.maybe, counted.notGoing, std::max(0, memberCount - answered)};
}

bool compareTeamSummaries(const TeamSummary& a, const TeamSummary& b) {
  if (a.currentSeason.has_value() != b.currentSeason.has_value()) return a.currentSeason.has_value();
  return a.team.name.toLower() < b.team.name.toLower();
}

}  // namespace qv::teams
