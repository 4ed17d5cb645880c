/*
 * Sorts out who is asked to answer an event and counts how they stand. Callers take the uids from
 * playingMembers, index the answers with rsvpsByUid and hand both to tallyRsvps.
 */
#include "features/schedule/state/rsvp_tally.h"

#include <QSet>

#include "features/schedule/state/availability_of.h"

namespace qv::schedule {

RsvpTally tallyRsvps(const QStringList& uids, const teams::UidMap<Rsvp>& rsvpsByUid) {
  RsvpTally tally;
  for (const QString& uid : uids) {
    // With uids a, b and c, where a is going and b is maybe, the tally is 1 in, 1 maybe, 0 out and
    // 1 without reply; the total equals the length of the uid list.
    switch (availabilityIn(rsvpsByUid, uid)) {
      case Availability::inYes: ++tally.inCount; break;
      case Availability::maybe: ++tally.maybeCount; break;
      case Availability::out: ++tally.outCount; break;
      case Availability::noReply: ++tally.noReplyCount; break;
    }
  }
  return tally;
}

std::vector<teams::TeamMember> playingMembers(const std::vector<teams::TeamMember>& members,
                                              const std::vector<teams::RosterEntry>& rosterEntries) {
  // One manager-only entry is enough to leave a uid out, even if another entry for the same uid
  // says otherwise.
  QSet<QString> managersOnly;
  for (const teams::RosterEntry& entry : rosterEntries) {
    if (entry.managerOnly) managersOnly.insert(entry.uid);
  }
  std::vector<teams::TeamMember> playing;
  for (const teams::TeamMember& member : members) {
    if (!managersOnly.contains(member.uid)) playing.push_back(member);
  }
  return playing;
}

teams::UidMap<Rsvp> rsvpsByUid(const std::vector<Rsvp>& rsvps) {
  teams::UidMap<Rsvp> byUid;
  for (const Rsvp& rsvp : rsvps) byUid.insertOrAssign(rsvp.uid, rsvp);
  return byUid;
}

}  // namespace qv::schedule
