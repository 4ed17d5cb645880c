#pragma once

#include <optional>
#include <vector>

#include "core/ui/display/availability.h"
#include "features/dues/models/dues_status.h"
#include "features/schedule/models/rsvp.h"
#include "features/teams/models/roster_entry.h"
#include "features/teams/models/team_member.h"
#include "features/teams/models/uid_map.h"

namespace qv::schedule {

// One member as the roster shows them for an event and the dues.
struct RosterRow {
  teams::TeamMember member;
  std::optional<teams::RosterEntry> entry;
  core::ui::Availability availability = core::ui::Availability::noReply;
  dues::DuesStatus duesStatus = dues::DuesStatus::notSent;

  bool operator==(const RosterRow&) const = default;
};

struct RosterRowOptions {
  teams::UidMap<Rsvp> rsvps;
  // None: every row is notSent.
  std::optional<teams::UidMap<dues::DuesStatus>> dues;
  // Without it every row is noReply whatever the answers.
  bool withAvailability = true;
  bool skipManagerOnly = false;
};

// One row per member (a later roster entry of one uid replaces an earlier
// one), sorted by display name ignoring case.
std::vector<RosterRow> buildRosterRows(const std::vector<teams::RosterEntry>& rosterEntries,
                                       const std::vector<teams::TeamMember>& members,
                                       const RosterRowOptions& options = {});

// The display name of a row's member.
QString rosterRowName(const RosterRow& row);
// The order of buildRosterRows: display names in lower case.
bool compareRosterRowsByName(const RosterRow& a, const RosterRow& b);
// inYes, maybe, out, noReply; sort with std::stable_sort to keep the name
// order inside one availability.
bool compareByAvailability(const RosterRow& a, const RosterRow& b);

}  // namespace qv::schedule
