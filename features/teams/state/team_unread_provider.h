#pragma once

#include <QMap>
#include <QString>

#include "platform/docdb/snapshot.h"
#include "platform/state/providers.h"

namespace qv::teams {

// Area name ("schedule", "chat", ...) to whether it holds news for the member.
using UnreadAreas = QMap<QString, bool>;

// The boolean entries of a member's unread document; empty when it is missing.
UnreadAreas unreadAreasOf(const platform::docdb::DocumentSnapshot& snapshot);
platform::async::Stream<UnreadAreas> teamUnreadOf(platform::state::Ref& ref, const QString& teamId, const QString& uid);

// teams/{teamId}/unread/{uid}, live.
extern const platform::state::StreamProvider<UnreadAreas>::Family<QString, QString> teamUnreadProvider;

}  // namespace qv::teams
