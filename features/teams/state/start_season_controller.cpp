#include "features/teams/state/start_season_controller.h"

#include "features/teams/state/team_repository_providers.h"

namespace qv::teams {

namespace async = platform::async;

async::Task<bool> StartSeasonController::start(QString teamId, QString name, std::optional<QString> carryFrom) {
  const QString trimmed = name.trimmed();
  if (trimmed.isEmpty()) co_return false;
  const TeamRepository teams = ref().read(teamRepositoryProvider);
  std::function<async::Task<>()> starting = [teams, teamId, trimmed, carryFrom] {
    return teams.startSeason(teamId, trimmed, carryFrom);
  };
  const bool started = co_await runAction(*this, std::move(starting));
  co_return started;
}

const platform::state::NotifierProvider<StartSeasonController> startSeasonProvider("startSeasonProvider");

}  // namespace qv::teams
