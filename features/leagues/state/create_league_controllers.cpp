/*
 * Founds a league by calling the backend, checking the id it answers and then waiting for the
 * user's membership before the id is handed on. The steps run as one piece of work under
 * runForResult, so the controller's state settles after the wait and not straight after the call.
 */
#include "features/leagues/state/create_league_controllers.h"

#include <stdexcept>

#include "features/leagues/state/league_membership_wait.h"
#include "features/leagues/state/league_repository_providers.h"

namespace qv::leagues {

namespace async = platform::async;

async::Task<> CreateOrganizationController::create(QString name, QString sport, QString colorHex) {
  // The services are read up front and captured by value, so the work below never goes back to
  // ref() after it has been suspended.
  const OrganizationFunctionsRepository functions = ref().read(organizationFunctionsRepositoryProvider);
  const LeagueWaitServices waiting = leagueWaitServices(ref());
  const QVariantMap request{
      {QStringLiteral("name"), name}, {QStringLiteral("sport"), sport}, {QStringLiteral("colorHex"), colorHex}};
  std::function<async::Task<std::optional<QString>>()> creating = [functions, waiting,
                                                                   request]() -> async::Task<std::optional<QString>> {
    async::Task<QVariantMap> calling = functions.call(QStringLiteral("createOrganization"), request);
    const QVariantMap response = co_await calling;
    const QVariant orgId = response.value(QStringLiteral("orgId"));
    // The type is checked instead of converting, as toString() would turn a missing id into empty
    // text and a number into digits.
    if (orgId.typeId() != QMetaType::QString) throw std::runtime_error("createOrganization answered no league id");
    async::Task<> waitingForMembership = waitForLeagueMembership(waiting, orgId.toString());
    co_await waitingForMembership;
    co_return std::optional<QString>(orgId.toString());
  };
  co_await runForResult(std::move(creating));
}

const platform::state::NotifierProvider<CreateOrganizationController> createOrganizationProvider(
    "createOrganizationProvider");

}  // namespace qv::leagues
