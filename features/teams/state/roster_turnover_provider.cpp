/*
 * Binds the turnover reader to a provider family keyed by team id. The computation watches the
 * Firestore handle, passes it on with its own copy of the id and returns the reader's task
 * unchanged.
 */
#include "features/teams/state/roster_turnover_provider.h"

#include "core/backend/backend_providers.h"
#include "features/teams/data/roster_turnover_reader.h"

namespace qv::teams {

platform::async::Task<std::optional<SeasonTurnover>> rosterTurnoverOf(platform::state::Ref& ref, QString teamId) {
  return readRosterTurnover(ref.watch(core::firebaseFirestoreProvider), std::move(teamId));
}

const platform::state::FutureProvider<std::optional<SeasonTurnover>>::Family<QString> rosterTurnoverProvider(
    "rosterTurnoverProvider",
    [](platform::state::Ref& ref, const QString& teamId) { return rosterTurnoverOf(ref, teamId); });

}  // namespace qv::teams
