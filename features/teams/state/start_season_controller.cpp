/*
 * Starts a season as an action of the controller. The name is trimmed and checked before anything
 * else, then the repository is read and a closure with its own copies of the arguments goes to
 * runAction, whose result is returned.
 */
#include "features/teams/state/start_season_controller.h"

#include "features/teams/state/team_repository_providers.h"

namespace qv::teams {

namespace async = platform::async;

namespace {

// Awaits the call and drops the string it returns, because runAction takes a task without a value.
async::Task<> startOnServer(TeamFunctionsRepository functions, QString teamId, QString name,
                            std::optional<QString> carryFrom) {
  async::Task<QString> calling = functions.startTeamSeason(std::move(teamId), std::move(name), std::move(carryFrom));
  co_await calling;
}

}  // namespace

async::Task<bool> StartSeasonController::start(QString teamId, QString name, std::optional<QString> carryFrom) {
  const QString trimmed = name.trimmed();
  if (trimmed.isEmpty()) co_return false;
  const TeamFunctionsRepository functions = ref().read(teamFunctionsRepositoryProvider);
  std::function<async::Task<>()> starting = [functions, teamId, trimmed, carryFrom] {
    return startOnServer(functions, teamId, trimmed, carryFrom);
  };
  const bool started = co_await runAction(*this, std::move(starting));
  co_return started;
}

const platform::state::NotifierProvider<StartSeasonController> startSeasonProvider("startSeasonProvider");

}  // namespace qv::teams
