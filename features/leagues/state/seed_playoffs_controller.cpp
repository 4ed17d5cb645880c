/*
 * Asks the backend to create a bracket named Playoffs from an ordered list of teams and puts the
 * new bracket's id in the controller's state.
 */
#include "features/leagues/state/seed_playoffs_controller.h"

#include <QVariantMap>
#include <stdexcept>

#include "features/leagues/state/league_repository_providers.h"

namespace qv::leagues {

namespace async = platform::async;

async::Task<> SeedPlayoffsController::seedPlayoffs(QString orgId, QString seasonId, QStringList seedTeamIds) {
  const OrganizationFunctionsRepository functions = ref().read(organizationFunctionsRepositoryProvider);
  // The list order carries the seeding, so it is passed on as given: ["t7", "t2"] makes t7 seed 1.
  const QVariantMap request{{QStringLiteral("orgId"), orgId},
                            {QStringLiteral("seasonId"), seasonId},
                            {QStringLiteral("name"), QStringLiteral("Playoffs")},
                            {QStringLiteral("seedTeamIds"), seedTeamIds}};
  std::function<async::Task<std::optional<QString>>()> creating = [functions,
                                                                   request]() -> async::Task<std::optional<QString>> {
    async::Task<QVariantMap> calling = functions.call(QStringLiteral("createOrgBracket"), request);
    const QVariantMap response = co_await calling;
    const QVariant bracketId = response.value(QStringLiteral("bracketId"));
    // A missing key gives an invalid variant, which toString would turn into an empty text;
    // throwing makes the action fail instead of storing an empty id.
    if (bracketId.typeId() != QMetaType::QString) throw std::runtime_error("createOrgBracket answered no bracket id");
    co_return std::optional<QString>(bracketId.toString());
  };
  co_await runForResult(std::move(creating));
}

const platform::state::NotifierProvider<SeedPlayoffsController> seedPlayoffsProvider("seedPlayoffsProvider");

}  // namespace qv::leagues
