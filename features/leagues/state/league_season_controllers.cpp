/*
 * Turns season and division choices into backend writes. Starting a season builds a request map,
 * sends it to the startOrgSeason function and hands the returned id to runForResult; the division
 * actions write through the organization repository and return the bool of runAction. Each action
 * wraps its work in a closure that owns copies of its arguments, since the work goes on after the
 * first suspension.
 */
#include "features/leagues/state/league_season_controllers.h"

#include <QDateTime>
#include <stdexcept>

#include "features/leagues/models/league_schedule_rules.h"
#include "features/leagues/state/league_repository_providers.h"

namespace qv::leagues {

namespace async = platform::async;

QVariantMap startOrgSeasonRequest(const QString& orgId, bool dropAll, const QString& name,
                                  std::optional<QDate> startDate, const QStringList& teamIds,
                                  std::optional<int> weekCount) {
  // The team list is sent even when empty, while the optional keys below are left out rather than
  // sent as null.
  QVariantMap request{
      {QStringLiteral("orgId"), orgId}, {QStringLiteral("name"), name.trimmed()}, {QStringLiteral("teamIds"), teamIds}};
  if (startDate) {
    // Local midnight has no fixed UTC time: 4 January 2027 in New York goes out as
    // 2027-01-04T05:00:00.000Z.
    const QDateTime midnight(*startDate, QTime(0, 0), Qt::LocalTime);
    request.insert(QStringLiteral("startDate"), leagueStartTimeText(core::DateTime::fromQDateTime(midnight)));
  }
  if (weekCount) request.insert(QStringLiteral("weekCount"), *weekCount);
  if (dropAll) request.insert(QStringLiteral("confirmDroppingAllTeams"), true);
  return request;
}

async::Task<> StartLeagueSeasonController::startLeagueSeason(bool dropAll, QString name, std::optional<QDate> startDate,
                                                             QStringList teamIds, std::optional<int> weekCount) {
  const OrganizationFunctionsRepository functions = ref().read(organizationFunctionsRepositoryProvider);
  const QVariantMap request = startOrgSeasonRequest(m_orgId, dropAll, name, startDate, teamIds, weekCount);
  // Captures by value, and a coroutine lambda's captures live in the closure, not in the coroutine
  // frame: whatever runs this must keep the closure until its task ends.
  std::function<async::Task<std::optional<QString>>()> starting = [functions,
                                                                   request]() -> async::Task<std::optional<QString>> {
    async::Task<QVariantMap> calling = functions.call(QStringLiteral("startOrgSeason"), request);
    const QVariantMap response = co_await calling;
    const QVariant seasonId = response.value(QStringLiteral("seasonId"));
    // A missing key gives an invalid QVariant, so it throws here just as a number does, before
    // toString could turn 7 into the id "7".
    if (seasonId.typeId() != QMetaType::QString) throw std::runtime_error("startOrgSeason answered no season id");
    co_return std::optional<QString>(seasonId.toString());
  };
  co_await runForResult(std::move(starting));
}

async::Task<bool> OrgDivisionActions::addDivision(QString name, QString orgId, QString seasonId) {
  const OrganizationRepository repository = ref().read(organizationRepositoryProvider);
  // Keeps the notifier from being disposed while the write runs without a listener, as runAction
  // still works on *this.
  platform::state::KeepAliveLink kept = ref().keepAlive();
  std::function<async::Task<>()> work = [repository, name, orgId, seasonId]() -> async::Task<> {
    // The argument order differs from addDivision's, and with three QStrings a swap would compile.
    // The returned text is dropped; callers get only the bool.
    async::Task<QString> creating = repository.createDivision(orgId, name, seasonId);
    co_await creating;
  };
  const bool done = co_await runAction(*this, std::move(work));
  kept.cancel();
  co_return done;
}

async::Task<bool> OrgDivisionActions::assignTeamsToDivision(QString divisionId, QString orgId, QStringList teamIds) {
  const OrganizationRepository repository = ref().read(organizationRepositoryProvider);
  platform::state::KeepAliveLink kept = ref().keepAlive();
  std::function<async::Task<>()> work = [repository, divisionId, orgId, teamIds]() -> async::Task<> {
    async::Task<> writing = repository.setDivisionTeams(orgId, divisionId, teamIds);
    co_await writing;
  };
  const bool done = co_await runAction(*this, std::move(work));
  kept.cancel();
  co_return done;
}

// Keyed by league id, so one league's started season does not show in another's state.
const platform::state::NotifierProvider<StartLeagueSeasonController>::Family<QString> startSeasonProvider(
    "startSeasonProvider");
// Needs no key, since both actions take the league id as an argument.
const platform::state::NotifierProvider<OrgDivisionActions> orgDivisionActionsProvider("orgDivisionActionsProvider");

}  // namespace qv::leagues
