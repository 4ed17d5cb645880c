/*
 * Streams a member's unread document as a map from area to flag. The provider family takes the
 * team id and the uid, and each snapshot passes through `unreadAreasOf`.
 */
#include "features/teams/state/team_unread_provider.h"

#include "core/backend/backend_providers.h"
#include "features/teams/data/team_references.h"

namespace qv::teams {

UnreadAreas unreadAreasOf(const platform::docdb::DocumentSnapshot& snapshot) {
  UnreadAreas areas;
  for (const auto& [area, value] : snapshot.data()) {
    // Fields of other types are skipped, not converted: {chat: true, count: 3} gives {chat: true}.
    // A false flag stays in the map.
    if (value.type() == platform::docdb::ValueType::Boolean) areas.insert(area, value.toBool());
  }
  return areas;
}

platform::async::Stream<UnreadAreas> teamUnreadOf(platform::state::Ref& ref, const QString& teamId,
                                                  const QString& uid) {
  platform::docdb::Database& database = *ref.watch(core::firebaseFirestoreProvider);
  return unreadDocument(database, teamId, uid).snapshots().map(&unreadAreasOf);
}

const platform::state::StreamProvider<UnreadAreas>::Family<QString, QString> teamUnreadProvider("teamUnreadProvider",
                                                                                                teamUnreadOf);

}  // namespace qv::teams
