/*
 * Runs the deleteTeam callable as an action and passes on whether it succeeded; one controller
 * runs one delete at a time.
 */
#include "features/teams/state/delete_team_controller.h"

#include "features/teams/state/team_repository_providers.h"

namespace qv::teams {

namespace async = platform::async;

async::Task<bool> DeleteTeamController::deleteTeam(QString teamId) {
  // Checked before the call is made, so a repeated request sends nothing and leaves the running
  // delete's state alone.
  if (state().isLoading()) co_return false;
  const TeamFunctionsRepository functions = ref().read(teamFunctionsRepositoryProvider);
  std::function<async::Task<>()> deleting = [functions, teamId] { return functions.deleteTeam(teamId); };
  const bool deleted = co_await runAction(*this, std::move(deleting));
  co_return deleted;
}

const platform::state::NotifierProvider<DeleteTeamController> deleteTeamProvider("deleteTeamProvider");

}  // namespace qv::teams
