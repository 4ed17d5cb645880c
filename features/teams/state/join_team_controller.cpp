/*
 * Joins a team by invite code and keeps the outcome as the controller's state. The code is
 * redeemed first, then the join waits until the user's document shows the team, and only then is
 * the pending invite cleared. A failure on the way ends up in the state, which is checked before
 * the join is logged.
 */
#include "features/teams/state/join_team_controller.h"

#include "core/services/analytics_service.h"
#include "features/teams/state/team_in_user_doc.h"
#include "features/teams/state/team_repository_providers.h"

namespace qv::teams {

namespace {

namespace async = platform::async;

// Parameters are taken by value, so the coroutine owns them across its waits. If redeeming or
// waiting throws, clearPendingInvite is not called and the remembered invite stays.
async::Task<std::optional<JoinResult>> redeemAndWait(TeamFunctionsRepository functions, TeamWaitServices services,
                                                     QString code, std::function<void()> clearPendingInvite) {
  const JoinResult joined = co_await functions.redeemInvite(code);
  async::Task<> waiting = waitForTeamInUserDoc(services, joined.teamId);
  co_await std::move(waiting);
  // An empty function is allowed and skipped.
  if (clearPendingInvite) clearPendingInvite();
  co_return std::optional<JoinResult>(joined);
}

}  // namespace

async::Task<> JoinTeamController::redeemInviteCode(QString code, std::function<void()> clearPendingInvite) {
  // Held until the coroutine ends, as the state is read again after the wait.
  const auto keep = keepSelf();
  const TeamFunctionsRepository functions = ref().read(teamFunctionsRepositoryProvider);
  const core::AnalyticsService analytics = ref().read(core::analyticsServiceProvider);
  const TeamWaitServices services = teamWaitServices(ref());
  std::function<async::Task<std::optional<JoinResult>>()> joining = [functions, services, code, clearPendingInvite] {
    return redeemAndWait(functions, services, code, clearPendingInvite);
  };
  co_await runForResult(std::move(joining));
  if (state().hasError()) co_return;
  analytics.logEvent(QStringLiteral("join_team"), {});
}

const platform::state::NotifierProvider<JoinTeamController> joinTeamProvider("joinTeamProvider");

}  // namespace qv::teams
