/*
 * Connects the lineup controller to its database, stored lineup, file service and chat. The
 * repository is built from the watched database, and the lineup stream from the watched
 * repository, so replacing the database renews both. The file service and the chat are separate
 * providers so that they can be overridden.
 */
#include "features/schedule/state/lineup_providers.h"

#include "core/backend/backend_providers.h"
#include "features/schedule/state/lineup_sharing.h"
#include "features/teams/state/invite_share_provider.h"

namespace qv::schedule {

namespace {

namespace state = platform::state;

}  // namespace

LineupRepository lineupRepositoryOf(state::Ref& ref) {
  return LineupRepository(*ref.watch(core::firebaseFirestoreProvider));
}

platform::async::Stream<std::optional<Lineup>> eventLineupOf(state::Ref& ref, const QString& teamId,
                                                             const QString& seasonId, const QString& eventId) {
  return ref.watch(lineupRepositoryProvider).watchLineup(teamId, seasonId, eventId);
}

const state::Provider<LineupRepository> lineupRepositoryProvider("lineupRepositoryProvider", lineupRepositoryOf);
const state::StreamProvider<std::optional<Lineup>>::Family<QString, QString, QString> eventLineupProvider(
    "eventLineupProvider", eventLineupOf);
// Printed lineups go through the same desktop share service as team invites.
const state::Provider<platform::device::ShareService*> lineupFileShareProvider(
    "lineupFileShareProvider", [](state::Ref&) { return teams::desktopInviteShareService(); });
// Null by default: until an override supplies a chat, sharing ends with the "unavailable" error
// before anything is published.
const state::Provider<std::shared_ptr<LineupSharing>> lineupSharingProvider("lineupSharingProvider", [](state::Ref&) {
  return std::shared_ptr<LineupSharing>();
});

}  // namespace qv::schedule
