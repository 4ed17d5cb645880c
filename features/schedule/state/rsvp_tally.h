#pragma once

#include <QStringList>
#include <vector>

#include "features/schedule/models/rsvp.h"
#include "features/teams/models/roster_entry.h"
#include "features/teams/models/team_member.h"
#include "features/teams/models/uid_map.h"

namespace qv::schedule {

// How the members asked stand for one event.
struct RsvpTally {
  int inCount = 0;
  int maybeCount = 0;
  int outCount = 0;
  int noReplyCount = 0;

  int total() const { return inCount + maybeCount + outCount + noReplyCount; }
  bool operator==(const RsvpTally&) const = default;
};

// One count per listed uid by its answer in the map (none is noReply);
// answers of uids not listed are not counted, a uid listed twice counts twice.
RsvpTally tallyRsvps(const QStringList& uids, const teams::UidMap<Rsvp>& rsvpsByUid);

// The members asked to answer, in order: all but those whose roster entry
// is manager-only (an inactive entry still plays, and so does a member
// without an entry).
std::vector<teams::TeamMember> playingMembers(const std::vector<teams::TeamMember>& members,
                                              const std::vector<teams::RosterEntry>& rosterEntries);

// A list of RSVPs by their uid field; of two with one uid the later wins.
teams::UidMap<Rsvp> rsvpsByUid(const std::vector<Rsvp>& rsvps);

}  // namespace qv::schedule
