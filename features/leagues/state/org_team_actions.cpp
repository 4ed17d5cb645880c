/*
 * Removes a team from its league through a backend callable and reports success as a bool, with
 * both ids passed per call because one provider serves all leagues.
 */
#include "features/leagues/state/org_team_actions.h"

#include <QVariantMap>

#include "features/leagues/state/league_repository_providers.h"

namespace qv::leagues {

namespace async = platform::async;

async::Task<bool> OrgTeamActions::unlinkTeam(QString orgId, QString teamId) {
  const OrganizationFunctionsRepository functions = ref().read(organizationFunctionsRepositoryProvider);
  // The provider stays while the call runs, though the sheet that asked may go.
  platform::state::KeepAliveLink kept = ref().keepAlive();
  std::function<async::Task<>()> work = [functions, orgId, teamId]() -> async::Task<> {
    QVariantMap request{{QStringLiteral("orgId"), orgId}, {QStringLiteral("teamId"), teamId}};
    async::Task<QVariantMap> calling = functions.call(QStringLiteral("unlinkTeamFromOrganization"), std::move(request));
    co_await calling;
  };
  const bool done = co_await runAction(*this, std::move(work));
  // Released only after runAction has finished, so the outcome reaches the state while the
  // provider is still held.
  kept.cancel();
  co_return done;
}

const platform::state::NotifierProvider<OrgTeamActions> orgTeamActionsProvider("orgTeamActionsProvider");

}  // namespace qv::leagues
