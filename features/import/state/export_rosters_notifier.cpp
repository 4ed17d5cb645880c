/*
 * Runs a league's roster export as one asynchronous sequence and publishes its outcome as state.
 * The state begins as data without a count, turns to loading, and ends as either the row count or
 * the caught exception. The teams are awaited first because the row query takes them over, and the
 * CSV is built only from the complete rows, so a failed read ends the run before the save starts.
 */
#include "features/import/state/export_rosters_notifier.h"

#include "core/backend/backend_providers.h"
#include "features/import/data/league_rosters.h"
#include "features/import/exports/league_exports.h"
#include "features/import/state/import_device_providers.h"
#include "features/import/state/save_csv_file.h"
#include "features/leagues/state/league_providers.h"

namespace qv::importing {

using platform::state::AsyncValue;

AsyncValue<std::optional<int>> ExportRostersNotifier::build() {
  return AsyncValue<std::optional<int>>::data(std::nullopt);
}

platform::async::Task<> ExportRostersNotifier::exportRosters() {
  const auto keep = keepSelf();
  setState(AsyncValue<std::optional<int>>::loading());
  std::exception_ptr failure;
  int count = 0;
  try {
    platform::async::Task<std::vector<teams::Team>> pendingTeams =
        ref().read(leagues::orgTeamsProvider(m_orgId).future());
    std::vector<teams::Team> teams = co_await pendingTeams;
    const LeagueRosters rosters(*ref().read(core::firebaseFirestoreProvider));
    const std::vector<RosterExportRow> rows = co_await rosters.leagueRosterRows(std::move(teams));
    if (!rows.empty()) {
      platform::device::ShareService* share = ref().read(importShareServiceProvider);
      platform::async::Task<> saving = saveCsvFile(*share, QString::fromStdString(rosterExportCsv(rows)),
                                                   QString::fromLatin1(kRosterExportFileName));
      co_await saving;
    }
    // Set for an empty list too, so a league without rows ends as data(0), distinct from the
    // nullopt that build() gives.
    count = static_cast<int>(rows.size());
  } catch (...) {
    failure = std::current_exception();
  }
  setState(failure ? AsyncValue<std::optional<int>>::error(failure) : AsyncValue<std::optional<int>>::data(count));
}

const platform::state::NotifierProvider<ExportRostersNotifier>::Family<QString> exportRostersProvider(
    "exportRostersProvider");

}  // namespace qv::importing
