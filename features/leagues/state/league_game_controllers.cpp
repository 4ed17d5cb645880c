/*
 * Sends a league's game changes to callable functions and leaves their outcome with the
 * controllers. Each action first takes the functions repository from ref(), then packs its call
 * into a coroutine closure holding copies of the inputs, and hands that closure to a shared
 * runner. Creating and recording use runForResult, which takes the value the closure returns,
 * while deleting uses runAction and passes its bool on to the caller.
 */
#include "features/leagues/state/league_game_controllers.h"

#include <QVariantMap>
#include <stdexcept>

#include "features/leagues/models/league_schedule_rules.h"
#include "features/leagues/state/league_repository_providers.h"

namespace qv::leagues {

namespace async = platform::async;

async::Task<> CreateLeagueGameController::createGame(QString orgId, QString seasonId, QString homeTeamId,
                                                     QString awayTeamId, core::DateTime start, QString location) {
  // Read before the first co_await and copied into the closure, so the work itself never needs
  // ref().
  const OrganizationFunctionsRepository functions = ref().read(organizationFunctionsRepositoryProvider);
  QVariantMap request{{QStringLiteral("orgId"), orgId},
                      {QStringLiteral("seasonId"), seasonId},
                      {QStringLiteral("homeTeamId"), homeTeamId},
                      {QStringLiteral("awayTeamId"), awayTeamId},
                      {QStringLiteral("startTime"), leagueStartTimeText(start)}};
  // " Rink 2 " is sent as "Rink 2", while "   " trims to nothing and the request then has no
  // location key.
  const QString venue = location.trimmed();
  if (!venue.isEmpty()) request.insert(QStringLiteral("location"), venue);
  std::function<async::Task<std::optional<QString>>()> creating = [functions,
                                                                   request]() -> async::Task<std::optional<QString>> {
    async::Task<QVariantMap> calling = functions.call(QStringLiteral("createLeagueGame"), request);
    const QVariantMap response = co_await calling;
    const QVariant gameId = response.value(QStringLiteral("gameId"));
    // A missing key gives an invalid QVariant, so it fails here just like a number would. Without
    // the type check toString() would turn 42 into "42" and pass it off as an id.
    if (gameId.typeId() != QMetaType::QString) throw std::runtime_error("createLeagueGame answered no game id");
    co_return std::optional<QString>(gameId.toString());
  };
  co_await runForResult(std::move(creating));
}

async::Task<bool> DeleteLeagueGameController::deleteGame(QString gameId, QString orgId) {
  const OrganizationFunctionsRepository functions = ref().read(organizationFunctionsRepositoryProvider);
  // Held across the await below and cancelled only after runAction has given its result.
  platform::state::KeepAliveLink kept = ref().keepAlive();
  std::function<async::Task<>()> work = [functions, gameId, orgId]() -> async::Task<> {
    QVariantMap request{{QStringLiteral("orgId"), orgId}, {QStringLiteral("gameId"), gameId}};
    async::Task<QVariantMap> calling = functions.call(QStringLiteral("deleteLeagueGame"), std::move(request));
    // The response is dropped, so only an exception marks the call as failed.
    co_await calling;
  };
  const bool done = co_await runAction(*this, std::move(work));
  kept.cancel();
  co_return done;
}

async::Task<> RecordGameResultController::recordResult(QString orgId, QString gameId, int homeScore, int awayScore) {
  const OrganizationFunctionsRepository functions = ref().read(organizationFunctionsRepositoryProvider);
  std::function<async::Task<bool>()> recording = [functions, orgId, gameId, homeScore,
                                                  awayScore]() -> async::Task<bool> {
    QVariantMap request{{QStringLiteral("orgId"), orgId},
                        {QStringLiteral("gameId"), gameId},
                        {QStringLiteral("homeScore"), homeScore},
                        {QStringLiteral("awayScore"), awayScore}};
    async::Task<QVariantMap> calling = functions.call(QStringLiteral("recordGameResult"), std::move(request));
    co_await calling;
    // Reached only when the call did not throw; the response itself is not looked at.
    co_return true;
  };
  co_await runForResult(std::move(recording));
}

const platform::state::NotifierProvider<CreateLeagueGameController> createLeagueGameProvider(
    "createLeagueGameProvider");
const platform::state::NotifierProvider<DeleteLeagueGameController> deleteLeagueGameProvider(
    "deleteLeagueGameProvider");
const platform::state::NotifierProvider<RecordGameResultController> recordGameResultProvider(
    "recordGameResultProvider");

}  // namespace qv::leagues
