#pragma once

#include <QString>
#include <optional>

#include "platform/docdb/value.h"

namespace qv::backend::teams {

// What a member's entry on the running season's roster holds when they come
// onto the team (creating it, joining with a code, a league's import): every
// member of the current season has one, since the lineups, the roster
// turnover and the season's page list the season's entries. Written with
// merge, so someone who left and comes back is active again and keeps what
// the entry held; a number or position is written only when given.
platform::docdb::Map joinedRosterEntry(const QString& uid, const std::optional<QString>& displayName,
                                       const std::optional<int>& jerseyNumber = std::nullopt,
                                       const std::optional<QString>& position = std::nullopt);

}  // namespace qv::backend::teams
