#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "core/services/preferences_service.h"
#include "features/accounts/state/result_controller.h"
#include "features/leagues/models/pending_team_migration.h"
#include "features/teams/models/team_enums.h"
#include "platform/state/notifier.h"

// Moving the teams one runs into a new league.
namespace qv::leagues {

// The move this device has not finished, as stored under
// kPendingTeamMigrationKey: read when first built (a malformed entry reads
// as none and stays stored), then changed only through save and clear.
class PendingTeamMigrationController : public platform::state::Notifier<std::optional<PendingTeamMigration>> {
 public:
  std::optional<PendingTeamMigration> build() override;
  void savePendingTeamMigration(const PendingTeamMigration& entry);
  void clearPendingTeamMigration();

 private:
  // Taken at build, so a move that outlives this provider still writes.
  std::optional<core::PreferencesService> m_preferences;
};

// "1 team could not be added automatically - add them from league
// settings.", "2 teams ..." and so on.
QString teamMigrationFailureMessage(int failedTeams);

// Creates the league, keeps the chosen teams as the device's pending move,
// then links them one by one. The state holds the new league's id once
// every team is in, none at first. When some teams fail the others stay
// linked, the pending move is removed all the same, and the state is a
// callable-style error ("aborted") carrying teamMigrationFailureMessage;
// movedInto() then still names the league that exists.
class MigrateTeamsController : public accounts::ResultController<std::optional<QString>> {
 public:
  // Keeps the pending move's controller while this one lives.
  platform::state::AsyncValue<std::optional<QString>> build() override;
  // `name` arrives trimmed; `teamIds` in the order the screen lists them.
  // The linking step runs in the same action, once the league exists and
  // the pending move is stored.
  platform::async::Task<> startMove(QString name, teams::TeamSport sport, QString colorHex, QStringList teamIds);
  // The league the last move created, once it exists.
  const std::optional<QString>& movedInto() const { return m_movedInto; }

 private:
  std::shared_ptr<PendingTeamMigrationController> m_pending;
  std::optional<QString> m_movedInto;
};

extern const platform::state::NotifierProvider<PendingTeamMigrationController> pendingTeamMigrationProvider;
extern const platform::state::NotifierProvider<MigrateTeamsController> migrateTeamsToLeagueProvider;

}  // namespace qv::leagues
