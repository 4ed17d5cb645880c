#pragma once

#include <QStringList>
#include <vector>

#include "features/teams/models/roster_entry.h"
#include "features/teams/models/uid_map.h"

namespace qv::teams {

// Who is new, who did not come back and who returned between the rosters
// of a team's two newest seasons. Names only, each list in lower-case order;
// two players of one name appear twice.
struct RosterTurnover {
  QStringList newThisSeason;
  QStringList didNotReturn;
  // Named as on the newer roster.
  QStringList returning;

  bool operator==(const RosterTurnover&) const = default;
};

struct SeasonTurnover {
  QString newerSeasonName;
  QString olderSeasonName;
  RosterTurnover turnover;

  bool operator==(const SeasonTurnover&) const = default;
};

// uid to display name of every entry, inactive and manager-only ones too;
// an entry without a name is "A player" (an empty name stays empty).
UidMap<QString> rosterNamesByUid(const std::vector<RosterEntry>& entries);
RosterTurnover computeRosterTurnover(const UidMap<QString>& newer, const UidMap<QString>& older);

}  // namespace qv::teams
