#pragma once

#include <QString>
#include <optional>

#include "core/records/record.h"

namespace qv::teams {

// teams/{teamId}/seasons/{seasonId}/rosterEntries/{uid}: one member's place
// on one season's roster, uid stored in the data. `displayName` overrides the
// member's name for the season; a manager-only entry is staff that does not
// play, so no RSVP is asked of it.
struct RosterEntry {
  QString uid;
  std::optional<QString> displayName;
  std::optional<QString> position;
  std::optional<int> jerseyNumber;
  bool active = true;
  bool managerOnly = false;

  QV_RECORD(RosterEntry, QV_F(uid), QV_F(displayName), QV_F(position), QV_F(jerseyNumber), QV_F(active).orDefault(),
            QV_F(managerOnly).orDefault())
};

}  // namespace qv::teams
