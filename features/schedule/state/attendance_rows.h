#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "core/ui/display/availability.h"
#include "features/schedule/models/rsvp.h"
#include "features/teams/models/roster_entry.h"
#include "features/teams/models/team_member.h"
#include "features/teams/models/uid_map.h"

namespace qv::schedule {

// One member in the next-up card: `badge` is what the member's round cell
// shows (the jersey number, else the name's first letter, else "?").
struct AttendanceRow {
  QString uid;
  QString badge;
  std::optional<int> jerseyNumber;
  QString name;
  core::ui::Availability availability = core::ui::Availability::noReply;

  bool operator==(const AttendanceRow&) const = default;
};

// One row per member, in the members' order.
std::vector<AttendanceRow> buildAttendanceRows(const std::vector<teams::RosterEntry>& rosterEntries,
                                               const std::vector<teams::TeamMember>& members,
                                               const teams::UidMap<Rsvp>& rsvpsByUid);

// inYes, maybe, out, noReply.
bool compareByAvailability(const AttendanceRow& a, const AttendanceRow& b);

}  // namespace qv::schedule
