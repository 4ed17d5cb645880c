/*
 * Joins a team's members with their roster entries, answers and dues into one row each, then sorts
 * the rows by display name. The members lead the join: a roster entry whose uid belongs to no
 * member yields no row.
 */
#include "features/schedule/state/roster_rows.h"

#include <algorithm>

#include "features/schedule/state/availability_of.h"
#include "features/teams/models/member_display_name.h"

namespace qv::schedule {

std::vector<RosterRow> buildRosterRows(const std::vector<teams::RosterEntry>& rosterEntries,
                                       const std::vector<teams::TeamMember>& members, const RosterRowOptions& options) {
  teams::UidMap<teams::RosterEntry> entries;
  for (const teams::RosterEntry& entry : rosterEntries) entries.insertOrAssign(entry.uid, entry);
  std::vector<RosterRow> rows;
  rows.reserve(members.size());
  for (const teams::TeamMember& member : members) {
    // Null when the member has no roster entry; such a member is kept even with skipManagerOnly,
    // and the row's entry stays empty.
    const teams::RosterEntry* entry = entries.find(member.uid);
    if (options.skipManagerOnly && entry && entry->managerOnly) continue;
    RosterRow row{.member = member};
    if (entry) row.entry = *entry;
    if (options.withAvailability) row.availability = availabilityIn(options.rsvps, member.uid);
    if (options.dues) {
      if (const dues::DuesStatus* status = options.dues->find(member.uid)) row.duesStatus = *status;
    }
    rows.push_back(std::move(row));
  }
  // Stable, so members whose names differ only in case, such as "Ann" and "ann", keep the order
  // they came in.
  std::stable_sort(rows.begin(), rows.end(), compareRosterRowsByName);
  return rows;
}

QString rosterRowName(const RosterRow& row) {
  return teams::memberDisplayName(row.member, row.entry ? &*row.entry : nullptr);
}

bool compareRosterRowsByName(const RosterRow& a, const RosterRow& b) {
  return rosterRowName(a).toLower() < rosterRowName(b).toLower();
}

// Compares the enumerators themselves, so the sort order hangs on the order in which Availability
// declares them.
bool compareByAvailability(const RosterRow& a, const RosterRow& b) { return a.availability < b.availability; }

}  // namespace qv::schedule
