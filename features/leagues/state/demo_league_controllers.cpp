/*
 * Starts and ends demo leagues through two controllers that each run one backend call as their
 * action. Starting also checks the answered id and waits for the membership to arrive, while
 * leaving is done as soon as the call returns. isExitingDemo reads the leaving controller's state,
 * so other code can tell a planned disappearance from a real one.
 */
#include "features/leagues/state/demo_league_controllers.h"

#include <stdexcept>

#include "features/leagues/state/league_membership_wait.h"
#include "features/leagues/state/league_repository_providers.h"

namespace qv::leagues {

namespace async = platform::async;

async::Task<> CreateDemoLeagueController::create(QString sport) {
  // Services are read before the work is built and copied into it, so the work doesn't need ref()
  // once it is suspended.
  const OrganizationFunctionsRepository functions = ref().read(organizationFunctionsRepositoryProvider);
  const LeagueWaitServices waiting = leagueWaitServices(ref());
  const QVariantMap request{{QStringLiteral("sport"), sport}};
  std::function<async::Task<std::optional<QString>>()> creating = [functions, waiting,
                                                                   request]() -> async::Task<std::optional<QString>> {
    async::Task<QVariantMap> calling = functions.call(QStringLiteral("createDemoLeague"), request);
    const QVariantMap response = co_await calling;
    const QVariant orgId = response.value(QStringLiteral("orgId"));
    // An answer without a text id fails the action here, before any wait begins, so no empty id is
    // stored.
    if (orgId.typeId() != QMetaType::QString) throw std::runtime_error("createDemoLeague answered no league id");
    async::Task<> waitingForMembership = waitForLeagueMembership(waiting, orgId.toString());
    co_await waitingForMembership;
    co_return std::optional<QString>(orgId.toString());
  };
  co_await runForResult(std::move(creating));
}

async::Task<> ExitDemoLeagueController::exit(QString orgId) {
  const OrganizationFunctionsRepository functions = ref().read(organizationFunctionsRepositoryProvider);
  const QVariantMap request{{QStringLiteral("orgId"), orgId}};
  std::function<async::Task<bool>()> exiting = [functions, request]() -> async::Task<bool> {
    async::Task<QVariantMap> calling = functions.call(QStringLiteral("exitDemoLeague"), request);
    // The response is not looked at: a call that returns without throwing counts as a successful
    // exit.
    co_await calling;
    // This true stays in the state after the exit and is what isExitingDemo finds later; build()
    // starts it at false.
    co_return true;
  };
  co_await runForResult(std::move(exiting));
}

bool isExitingDemo(platform::state::Container& container) {
  const platform::state::AsyncValue<bool> state = container.read(exitDemoLeagueProvider);
  // A value that is present but false means no exit has happened, so both its presence and its
  // content are tested.
  return state.isLoading() || (state.value() && *state.value());
}

const platform::state::NotifierProvider<CreateDemoLeagueController> createDemoLeagueProvider(
    "createDemoLeagueProvider");
const platform::state::NotifierProvider<ExitDemoLeagueController> exitDemoLeagueProvider("exitDemoLeagueProvider");

}  // namespace qv::leagues
