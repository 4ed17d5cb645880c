#pragma once

#include <QString>
#include <QVariantMap>
#include <optional>

#include "features/leagues/models/league_enums.h"
#include "features/teams/models/team.h"

// The teams a user manages as they are offered to a league, and what the
// league team code callables answer.
namespace qv::leagues {

// One team the signed-in user runs (admin or coach).
struct LeagueTeamCandidate {
  teams::Team team;

  bool operator==(const LeagueTeamCandidate&) const = default;
};

// available: in no league; inThisLeague: in the league given; otherwise
// inAnotherLeague (so, without a league, every team in one).
LeagueTeamCandidateStatus leagueTeamCandidateStatus(const LeagueTeamCandidate& candidate,
                                                    const std::optional<QString>& orgId);
bool isLinkableTo(const LeagueTeamCandidate& candidate, const std::optional<QString>& orgId);
// Teams in no league first, then by name in lower case.
bool compareLeagueTeamCandidates(const LeagueTeamCandidate& a, const LeagueTeamCandidate& b);

// What getLeagueTeamInviteInfo says of a code.
struct LeagueTeamInviteInfo {
  QString orgName = QStringLiteral("a league");
  QString sport = QStringLiteral("other");
  bool valid = false;

  bool operator==(const LeagueTeamInviteInfo&) const = default;
};
// A key that is absent or not of its type keeps its default.
LeagueTeamInviteInfo leagueTeamInviteInfoFrom(const QVariantMap& response);

// What redeemLeagueTeamInvite answers.
struct LeagueTeamJoinResult {
  bool alreadyLinked = false;
  QString orgId;
  std::optional<QString> orgName;

  bool operator==(const LeagueTeamJoinResult&) const = default;
};
// Throws std::runtime_error without a text orgId.
LeagueTeamJoinResult leagueTeamJoinResultFrom(const QVariantMap& response);

}  // namespace qv::leagues
