#pragma once

#include <QString>
#include <functional>
#include <optional>

#include "features/leagues/models/organization.h"
#include "platform/docdb/value.h"

namespace qv::leagues {

// What a caller is to a league: its owner (the league's ownerUid, or its
// creator while none is recorded), an admin (a record at admins/{uid} whose
// stored uid is the caller's), or nothing.
enum class LeagueRole { none, admin, owner };

// The one decision every rule and callable makes, from the league and the
// caller's admin record as stored (null: missing).
LeagueRole leagueRoleOf(const Organization& league, const platform::docdb::Map* adminRecord,
                        const std::optional<QString>& uid);

// The same from stored documents, read through `read` (a rule's lookup):
// none when the league is missing or does not read, or an id is not a
// path segment.
using DocumentRead = std::function<std::optional<platform::docdb::Map>(const QString& documentPath)>;
LeagueRole leagueRoleOf(const QString& orgId, const std::optional<QString>& uid, const DocumentRead& read);

}  // namespace qv::leagues
