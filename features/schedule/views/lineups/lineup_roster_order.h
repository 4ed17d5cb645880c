#pragma once

#include <QString>
#include <map>
#include <vector>

#include "features/teams/models/roster_entry.h"

namespace qv::schedule {

// The entries that can be placed: active and playing, by name ignoring
// case; an entry without a name comes first.
std::vector<teams::RosterEntry> lineupRosterOrder(const std::vector<teams::RosterEntry>& roster);
// Every entry's printed name: "#12 Ada Park", "Ada Park", "#7 Unnamed".
std::map<QString, QString> lineupPrintNames(const std::vector<teams::RosterEntry>& roster);
// The players' display names; those without one are left out.
std::map<QString, QString> lineupShareNames(const std::vector<teams::RosterEntry>& players);

}  // namespace qv::schedule
