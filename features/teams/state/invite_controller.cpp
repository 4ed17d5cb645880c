/*
 * Issues an invite through the createInvite callable. issueInvite reads the repository and hands
 * create to runForResult, which runs it and keeps the issued invite as the controller's result.
 */
#include "features/teams/state/invite_controller.h"

#include "features/teams/state/team_repository_providers.h"

namespace qv::teams {

namespace {

namespace async = platform::async;

async::Task<std::optional<IssuedInvite>> create(TeamFunctionsRepository functions, QString teamId, TeamRole role,
                                                std::optional<QString> email) {
  // The callable gives back just the code, so the requested address is put beside it here; without
  // an address, email stays empty.
  const QString code = co_await functions.createInvite(teamId, role, email);
  co_return std::optional<IssuedInvite>(IssuedInvite{.code = code, .email = email});
}

}  // namespace

async::Task<> InviteController::issueInvite(QString teamId, TeamRole role, std::optional<QString> email) {
  const TeamFunctionsRepository functions = ref().read(teamFunctionsRepositoryProvider);
  std::function<async::Task<std::optional<IssuedInvite>>()> issuing = [functions, teamId, role, email] {
    return create(functions, teamId, role, email);
  };
  co_await runForResult(std::move(issuing));
}

const platform::state::NotifierProvider<InviteController> inviteProvider("inviteProvider");

}  // namespace qv::teams
