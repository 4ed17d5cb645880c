/*
 * Tells how a team stands towards a league, orders teams for the picker and turns callable answers
 * into typed results. Linkability and the sort order both derive from the one status function. The
 * two response readers share textAt, which decides what counts as text; the invite reader falls
 * back to defaults, while the join reader insists on a league id.
 */
#include "features/leagues/models/league_team_candidate.h"

#include <stdexcept>

namespace qv::leagues {

namespace {

std::optional<QString> textAt(const QVariantMap& response, const QString& key) {
  const QVariant value = response.value(key);
  // The type must match exactly, with no conversion: a number 3 gives nothing, not "3". An absent
  // key yields an invalid variant and fails the same test.
  if (value.typeId() != QMetaType::QString) return std::nullopt;
  return value.toString();
}

}  // namespace

LeagueTeamCandidateStatus leagueTeamCandidateStatus(const LeagueTeamCandidate& candidate,
                                                    const std::optional<QString>& orgId) {
  if (!candidate.team.orgId) return LeagueTeamCandidateStatus::available;
  if (orgId && *orgId == *candidate.team.orgId) return LeagueTeamCandidateStatus::inThisLeague;
  return LeagueTeamCandidateStatus::inAnotherLeague;
}

bool isLinkableTo(const LeagueTeamCandidate& candidate, const std::optional<QString>& orgId) {
  return leagueTeamCandidateStatus(candidate, orgId) == LeagueTeamCandidateStatus::available;
}

bool compareLeagueTeamCandidates(const LeagueTeamCandidate& a, const LeagueTeamCandidate& b) {
  // Available means in no league at all, so the answer does not depend on which league is passed,
  // and none is needed here.
  const bool aFree = isLinkableTo(a, std::nullopt);
  const bool bFree = isLinkableTo(b, std::nullopt);
  if (aFree != bFree) return aFree;
  // Names that differ only in case compare as equal, so their order is left to the sort used.
  return a.team.name.toLower() < b.team.name.toLower();
}

LeagueTeamInviteInfo leagueTeamInviteInfoFrom(const QVariantMap& response) {
  LeagueTeamInviteInfo info;
  if (std::optional<QString> name = textAt(response, QStringLiteral("orgName"))) info.orgName = *name;
  if (std::optional<QString> sport = textAt(response, QStringLiteral("sport"))) info.sport = *sport;
  const QVariant valid = response.value(QStringLiteral("valid"));
  if (valid.typeId() == QMetaType::Bool) info.valid = valid.toBool();
  return info;
}

LeagueTeamJoinResult leagueTeamJoinResultFrom(const QVariantMap& response) {
  const std::optional<QString> orgId = textAt(response, QStringLiteral("orgId"));
  if (!orgId) throw std::runtime_error("redeemLeagueTeamInvite answered no league id");
  const QVariant already = response.value(QStringLiteral("alreadyLinked"));
  // A flag that is absent or not a boolean counts as false.
  return {.alreadyLinked = already.typeId() == QMetaType::Bool && already.toBool(),
          .orgId = *orgId,
          .orgName = textAt(response, QStringLiteral("orgName"))};
}

}  // namespace qv::leagues
