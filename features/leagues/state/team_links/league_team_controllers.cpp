/*
 * Brings teams into leagues along three routes: a league makes an invite code, a team redeems one,
 * or an admin links or creates a team directly. Each method reads its functions repository, copies
 * its inputs into a coroutine and lets runForResult run it, so the result or the error ends up in
 * that controller's state. Creating a team goes through the teams repository, the other calls
 * through the organization one. The invite and link providers are keyed by league id, while
 * joining has one provider, since the code itself names the league.
 */
#include "features/leagues/state/team_links/league_team_controllers.h"

#include <QVariantMap>
#include <stdexcept>

#include "features/leagues/state/league_repository_providers.h"
#include "features/teams/data/team_functions_repository.h"
#include "features/teams/state/team_repository_providers.h"

namespace qv::leagues {

namespace async = platform::async;

async::Task<> LeagueTeamInviteController::createInvite() {
  const OrganizationFunctionsRepository functions = ref().read(organizationFunctionsRepositoryProvider);
  // Copied to a local because a lambda cannot capture a member by itself: naming m_orgId inside
  // would capture this and tie the work to the controller's lifetime.
  const QString orgId = m_orgId;
  std::function<async::Task<std::optional<QString>>()> creating = [functions,
                                                                   orgId]() -> async::Task<std::optional<QString>> {
    async::Task<QVariantMap> calling =
        functions.call(QStringLiteral("createLeagueTeamInvite"), {{QStringLiteral("orgId"), orgId}});
    const QVariantMap response = co_await calling;
    const QVariant code = response.value(QStringLiteral("code"));
    // The type is checked before toString, which would turn a missing code into an empty text that
    // looks like a valid result.
    if (code.typeId() != QMetaType::QString) throw std::runtime_error("createLeagueTeamInvite answered no code");
    co_return std::optional<QString>(code.toString());
  };
  co_await runForResult(std::move(creating));
}

async::Task<> JoinLeagueTeamController::redeem(QString code, QString teamId, std::function<void()> clearPendingInvite) {
  const OrganizationFunctionsRepository functions = ref().read(organizationFunctionsRepositoryProvider);
  std::function<async::Task<std::optional<LeagueTeamJoinResult>>()> joining =
      [functions, code, teamId, clearPendingInvite]() -> async::Task<std::optional<LeagueTeamJoinResult>> {
    async::Task<QVariantMap> calling = functions.call(
        QStringLiteral("redeemLeagueTeamInvite"), {{QStringLiteral("code"), code}, {QStringLiteral("teamId"), teamId}});
    const QVariantMap response = co_await calling;
    // Parsed before the pending invite is cleared, so a call or a parse that throws leaves the
    // invite in place for another try.
    LeagueTeamJoinResult result = leagueTeamJoinResultFrom(response);
    // An empty std::function throws when called, so a caller with no pending invite may pass none.
    if (clearPendingInvite) clearPendingInvite();
    co_return std::optional<LeagueTeamJoinResult>(std::move(result));
  };
  co_await runForResult(std::move(joining));
}

async::Task<> LeagueTeamLinkController::linkTeam(QString teamId) {
  const OrganizationFunctionsRepository functions = ref().read(organizationFunctionsRepositoryProvider);
  const QString orgId = m_orgId;
  std::function<async::Task<std::optional<QString>>()> linking = [functions, orgId,
                                                                  teamId]() -> async::Task<std::optional<QString>> {
    async::Task<QVariantMap> calling =
        functions.call(QStringLiteral("linkTeamToOrganization"),
                       {{QStringLiteral("orgId"), orgId}, {QStringLiteral("teamId"), teamId}});
    co_await calling;
    // The response is not read; the id handed in becomes the result once the call has come back
    // without throwing.
    co_return std::optional<QString>(teamId);
  };
  co_await runForResult(std::move(linking));
}

async::Task<> LeagueTeamLinkController::createTeamInLeague(QString name, teams::TeamSport sport) {
  const teams::TeamFunctionsRepository functions = ref().read(teams::teamFunctionsRepositoryProvider);
  const QString orgId = m_orgId;
  std::function<async::Task<std::optional<QString>>()> creating = [functions, orgId, name,
                                                                   sport]() -> async::Task<std::optional<QString>> {
    // Passing the league's id makes the new team part of the league in this one call, so no
    // linkTeam has to follow.
    async::Task<QString> calling = functions.createTeam(name, sport, std::nullopt, orgId);
    const QString teamId = co_await calling;
    co_return std::optional<QString>(teamId);
  };
  co_await runForResult(std::move(creating));
}

const platform::state::NotifierProvider<LeagueTeamInviteController>::Family<QString> leagueTeamInviteProvider(
    "leagueTeamInviteProvider");
const platform::state::NotifierProvider<JoinLeagueTeamController> joinLeagueTeamProvider("joinLeagueTeamProvider");
const platform::state::NotifierProvider<LeagueTeamLinkController>::Family<QString> leagueTeamLinkProvider(
    "leagueTeamLinkProvider");

}  // namespace qv::leagues
