/*
 * Joins members, roster entries and answers by uid into one display row per member; the roster and
 * the answers only add to a row, so a member missing from both still gets one.
 */
#include "features/schedule/state/attendance_rows.h"

#include "features/schedule/state/availability_of.h"
#include "features/teams/models/member_display_name.h"

namespace qv::schedule {

namespace {

QString badgeOf(const std::optional<int>& jerseyNumber, const QString& name) {
  // The number comes first, so a name is looked at only without one, and the empty check must
  // precede at(0).
  if (jerseyNumber) return QString::number(*jerseyNumber);
  if (name.isEmpty()) return QStringLiteral("?");
  // The first character whole, even when it takes two code units.
  return name.left(name.at(0).isHighSurrogate() ? 2 : 1).toUpper();
}

}  // namespace

std::vector<AttendanceRow> buildAttendanceRows(const std::vector<teams::RosterEntry>& rosterEntries,
                                               const std::vector<teams::TeamMember>& members,
                                               const teams::UidMap<Rsvp>& rsvpsByUid) {
  teams::UidMap<teams::RosterEntry> entries;
  // With two entries for one uid, the later one wins.
  for (const teams::RosterEntry& entry : rosterEntries) entries.insertOrAssign(entry.uid, entry);
  std::vector<AttendanceRow> rows;
  rows.reserve(members.size());
  for (const teams::TeamMember& member : members) {
    // Null for a member without a roster entry, who then has no jersey number.
    const teams::RosterEntry* entry = entries.find(member.uid);
    const QString name = teams::memberDisplayName(member, entry);
    const std::optional<int> number = entry ? entry->jerseyNumber : std::nullopt;
    rows.push_back(AttendanceRow{
        .uid = member.uid,
        .badge = badgeOf(number, name),
        .jerseyNumber = number,
        .name = name,
        .availability = availabilityIn(rsvpsByUid, member.uid),
    });
  }
  return rows;
}

// Follows the declared order of the enum, so reordering its values changes the sort. Equal values
// compare false both ways, which lets a stable sort keep their order.
bool compareByAvailability(const AttendanceRow& a, const AttendanceRow& b) { return a.availability < b.availability; }

}  // namespace qv::schedule
