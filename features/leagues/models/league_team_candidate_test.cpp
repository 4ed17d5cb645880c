// Where a managed team stands for a league, their order, and the league
// team code callables' answers.
#include "features/leagues/models/league_team_candidate.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace qv::leagues {
namespace {

// The name doubles as the id, which keeps the cases short; leaving out the league makes a free
// team.
LeagueTeamCandidate candidate(const QString& name, std::optional<QString> orgId = std::nullopt) {
  return {teams::Team{.id = name, .name = name, .orgId = std::move(orgId)}};
}

TEST(LeagueTeamCandidateTest, StatusForALeagueAndWithoutOne) {
  // Each row gives the team's league, the league asked about and the status expected. The last row
  // is the subtle one: with no league to compare against, a team that has one counts as being in
  // another.
  const struct {
    std::optional<QString> teamOrg, league;
    LeagueTeamCandidateStatus status;
  } cases[] = {{std::nullopt, QString("o1"), LeagueTeamCandidateStatus::available},
               {std::nullopt, std::nullopt, LeagueTeamCandidateStatus::available},
               {QString("o1"), QString("o1"), LeagueTeamCandidateStatus::inThisLeague},
               {QString("o2"), QString("o1"), LeagueTeamCandidateStatus::inAnotherLeague},
               {QString("o1"), std::nullopt, LeagueTeamCandidateStatus::inAnotherLeague}};
  for (const auto& c : cases) {
    const LeagueTeamCandidate team = candidate("Otters", c.teamOrg);
    EXPECT_EQ(leagueTeamCandidateStatus(team, c.league), c.status);
    // Linkable must agree with the status in each row, so a team already in this very league is
    // not linkable to it.
    EXPECT_EQ(isLinkableTo(team, c.league), c.status == LeagueTeamCandidateStatus::available);
  }
}

TEST(LeagueTeamCandidateTest, TeamsInNoLeagueComeFirstThenByNameWhateverTheCase) {
  // Apex would lead a purely alphabetical list but is in a league, so both free teams go before
  // it. Comparing raw text would put Zebras ahead of bears, since capitals sort before small
  // letters; lowering the case reverses that.
  std::vector<LeagueTeamCandidate> teams{candidate("comets", QString("o1")), candidate("Zebras"),
                                         candidate("Apex", QString("o2")), candidate("bears")};
  std::stable_sort(teams.begin(), teams.end(), compareLeagueTeamCandidates);
  QStringList names;
  for (const LeagueTeamCandidate& team : teams) names << team.team.name;
  EXPECT_EQ(names, (QStringList{"bears", "Zebras", "Apex", "comets"}));
}

TEST(LeagueTeamCandidateTest, AnswersFallBackKeyByKey) {
  EXPECT_EQ(leagueTeamInviteInfoFrom({}), (LeagueTeamInviteInfo{"a league", "other", false}));
  // The sport is a number here, so it alone falls back to "other" while the good values beside it
  // are kept.
  EXPECT_EQ(leagueTeamInviteInfoFrom({{"orgName", "Metro"}, {"sport", 3}, {"valid", true}}),
            (LeagueTeamInviteInfo{"Metro", "other", true}));
  // Only the league id is required; the flag falls back to false and the name stays empty.
  EXPECT_EQ(leagueTeamJoinResultFrom({{"orgId", "o1"}}), (LeagueTeamJoinResult{false, "o1", std::nullopt}));
  EXPECT_EQ(leagueTeamJoinResultFrom({{"orgId", "o1"}, {"orgName", "Metro"}, {"alreadyLinked", true}}),
            (LeagueTeamJoinResult{true, "o1", QString("Metro")}));
  // A league name does not stand in for the missing id.
  EXPECT_THROW(leagueTeamJoinResultFrom({{"orgName", "Metro"}}), std::runtime_error);
}

}  // namespace
}  // namespace qv::leagues
