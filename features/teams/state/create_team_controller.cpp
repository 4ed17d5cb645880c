/*
 * Creates a team through the callable and holds back the result until the wait for it in the
 * user's document has ended. createTeamWithWait collects its services, lets runForResult run
 * createAndWait, then judges the outcome by the state.
 */
#include "features/teams/state/create_team_controller.h"

#include "core/services/analytics_service.h"
#include "features/teams/state/team_in_user_doc.h"
#include "features/teams/state/team_repository_providers.h"

namespace qv::teams {

namespace {

namespace async = platform::async;

// Takes its arguments by value, so the coroutine owns them across both waits.
async::Task<std::optional<QString>> createAndWait(TeamFunctionsRepository functions, TeamWaitServices services,
                                                  QString name, std::optional<QString> seasonName, TeamSport sport) {
  const std::optional<QString> noLeague;
  const QString teamId = co_await functions.createTeam(name, sport, seasonName, noLeague);
  async::Task<> waiting = waitForTeamInUserDoc(services, teamId);
  // The wait may also end by timeout or a failing document; the id is returned even then, since
  // the team already exists.
  co_await std::move(waiting);
  co_return std::optional<QString>(teamId);
}

}  // namespace

async::Task<> CreateTeamController::createTeamWithWait(QString name, std::optional<QString> seasonName,
                                                       TeamSport sport) {
  const auto keep = keepSelf();
  const TeamFunctionsRepository functions = ref().read(teamFunctionsRepositoryProvider);
  const core::AnalyticsService analytics = ref().read(core::analyticsServiceProvider);
  const TeamWaitServices services = teamWaitServices(ref());
  std::function<async::Task<std::optional<QString>>()> creating = [functions, services, name, seasonName, sport] {
    return createAndWait(functions, services, name, seasonName, sport);
  };
  co_await runForResult(std::move(creating));
  // A failed creation stays in the state as its error and is not logged.
  if (state().hasError()) co_return;
  analytics.logEvent(QStringLiteral("create_team"), {{QStringLiteral("sport"), core::enumName(sport)}});
}

const platform::state::NotifierProvider<CreateTeamController> createTeamProvider("createTeamProvider");

}  // namespace qv::teams
