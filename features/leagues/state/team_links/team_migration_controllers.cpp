/*
 * Creates a league on the server, then links the chosen teams to it one at a time, keeping a
 * record of the unfinished move in the device's preferences. Control runs from startMove through
 * createOrganization, the stored entry and the wait for membership to linkEach, which removes the
 * entry again. The two controllers share that entry: the migrating one holds the pending one and
 * changes it only through save and clear.
 */
#include "features/leagues/state/team_links/team_migration_controllers.h"

#include <QVariantMap>
#include <memory>
#include <stdexcept>

#include "core/records/enum_names.h"
#include "core/services/preferences_service.h"
#include "features/leagues/state/league_membership_wait.h"
#include "features/leagues/state/league_repository_providers.h"
#include "platform/functions/functions_exception.h"

namespace qv::leagues {

namespace async = platform::async;

namespace {

const QString kKey = QString::fromLatin1(kPendingTeamMigrationKey);

// Each team in turn; a team that fails is counted and the next one tried.
// The pending move is cleared whatever happened.
async::Task<> linkEach(OrganizationFunctionsRepository functions,
                       std::shared_ptr<PendingTeamMigrationController> pending, PendingTeamMigration entry) {
  // Both the repository and the entry are parameters taken by value, so they live in the
  // coroutine's frame and the loop's reference to each id stays valid across the awaits.
  int failed = 0;
  for (const QString& teamId : entry.teamIds) {
    try {
      async::Task<QVariantMap> calling =
          functions.call(QStringLiteral("linkTeamToOrganization"),
                         {{QStringLiteral("orgId"), entry.orgId}, {QStringLiteral("teamId"), teamId}});
      co_await calling;
    } catch (...) {
      ++failed;
    }
  }
  // Reached after failures too, because the handler above swallows them. It precedes the throw, so
  // the error never leaves a stored entry behind.
  pending->clearPendingTeamMigration();
  if (failed > 0) {
    throw platform::functions::FunctionsException(QStringLiteral("aborted"), teamMigrationFailureMessage(failed));
  }
}

}  // namespace

std::optional<PendingTeamMigration> PendingTeamMigrationController::build() {
  // Read and not watched, so a later change of the preferences provider does not build this again.
  // It has to come before the next line, which reads through it.
  m_preferences.emplace(ref().read(core::appPreferences()));
  return decodePendingTeamMigration(m_preferences->getStringPreference(kKey));
}

void PendingTeamMigrationController::savePendingTeamMigration(const PendingTeamMigration& entry) {
  setState(entry);
  // Until build has run there are no preferences to write to, and only the state changes.
  if (m_preferences) m_preferences->setStringPreference(kKey, encodePendingTeamMigration(entry));
}

void PendingTeamMigrationController::clearPendingTeamMigration() {
  setState(std::nullopt);
  if (m_preferences) m_preferences->removePreference(kKey);
}

QString teamMigrationFailureMessage(int failedTeams) {
  // The first arg fills the count and the second the plural ending: 1 gives "1 team could", 2
  // gives "2 teams could".
  return QStringLiteral("%1 team%2 could not be added automatically - add them from league settings.")
      .arg(failedTeams)
      .arg(failedTeams == 1 ? QString() : QStringLiteral("s"));
}

platform::state::AsyncValue<std::optional<QString>> MigrateTeamsController::build() {
  m_pending = ref().watch(pendingTeamMigrationProvider.notifier());
  return platform::state::AsyncValue<std::optional<QString>>::data(std::nullopt);
}

async::Task<> MigrateTeamsController::startMove(QString name, teams::TeamSport sport, QString colorHex,
                                                QStringList teamIds) {
  // Everything the move needs from ref() is fetched here and captured by value, so nothing is
  // looked up through ref() after an await.
  const OrganizationFunctionsRepository functions = ref().read(organizationFunctionsRepositoryProvider);
  const LeagueWaitServices waiting = leagueWaitServices(ref());
  const std::shared_ptr<PendingTeamMigrationController> pending = m_pending;
  const QVariantMap request{{QStringLiteral("name"), name},
                            {QStringLiteral("sport"), core::enumName(sport)},
                            {QStringLiteral("colorHex"), colorHex}};
  // Without this, a move whose league cannot be created would still report the league of the move
  // before.
  m_movedInto.reset();
  std::function<async::Task<std::optional<QString>>()> moving = [this, functions, waiting, pending, request,
                                                                 teamIds]() -> async::Task<std::optional<QString>> {
    async::Task<QVariantMap> calling = functions.call(QStringLiteral("createOrganization"), request);
    const QVariantMap response = co_await calling;
    const QVariant orgId = response.value(QStringLiteral("orgId"));
    // A missing orgId yields an invalid QVariant, whose type is not QString either, so both cases
    // stop here before anything is stored.
    if (orgId.typeId() != QMetaType::QString) throw std::runtime_error("createOrganization answered no league id");
    // Set before the steps that can still fail, so movedInto() names the league even when the wait
    // or the linking throws.
    m_movedInto = orgId.toString();
    const PendingTeamMigration entry{orgId.toString(), teamIds};
    // Stored before the wait: if that throws, linkEach never runs and the entry stays on the
    // device, as only linkEach clears it.
    pending->savePendingTeamMigration(entry);
    // The league's page opens only once the user's orgIds list it.
    async::Task<> waitingForMembership = waitForLeagueMembership(waiting, entry.orgId);
    co_await waitingForMembership;
    async::Task<> linking = linkEach(functions, pending, entry);
    co_await linking;
    // Reached only when every team was linked; a single failure makes linkEach throw.
    co_return std::optional<QString>(entry.orgId);
  };
  // The coroutine reads its captures through the closure, so the closure is moved into
  // runForResult as a whole and this method waits for it to finish.
  co_await runForResult(std::move(moving));
}

const platform::state::NotifierProvider<PendingTeamMigrationController> pendingTeamMigrationProvider(
    "pendingTeamMigrationProvider");
const platform::state::NotifierProvider<MigrateTeamsController> migrateTeamsToLeagueProvider(
    "migrateTeamsToLeagueProvider");

}  // namespace qv::leagues
