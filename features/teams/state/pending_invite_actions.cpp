/*
 * Revokes or resends a pending invite. Each method wraps one repository call in a closure, hands
 * it to runAction and returns the bool that comes back.
 */
#include "features/teams/state/pending_invite_actions.h"

#include "features/teams/state/team_repository_providers.h"

namespace qv::teams {

namespace async = platform::async;

async::Task<bool> PendingInviteActions::revoke(QString code, QString teamId) {
  const TeamFunctionsRepository functions = ref().read(teamFunctionsRepositoryProvider);
  // Captured by value, so the call does not depend on this method's locals. The repository takes
  // teamId before code, the reverse of this method; both are QString, so the compiler would not
  // notice a swap.
  std::function<async::Task<>()> revoking = [functions, teamId, code] {
    return functions.revokeTeamInvite(teamId, code);
  };
  const bool done = co_await runAction(*this, std::move(revoking));
  co_return done;
}

async::Task<bool> PendingInviteActions::resend(QString code, std::optional<QString> email, QString teamId) {
  const TeamFunctionsRepository functions = ref().read(teamFunctionsRepositoryProvider);
  std::function<async::Task<>()> resending = [functions, teamId, code, email] {
    return functions.resendTeamInvite(teamId, code, email);
  };
  const bool done = co_await runAction(*this, std::move(resending));
  co_return done;
}

const platform::state::NotifierProvider<PendingInviteActions> pendingInviteActionsProvider(
    "pendingInviteActionsProvider");

}  // namespace qv::teams
