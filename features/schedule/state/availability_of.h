#pragma once

#include <optional>

#include "core/ui/display/availability.h"
#include "features/schedule/models/rsvp.h"
#include "features/schedule/models/rsvp_status.h"
#include "features/teams/models/uid_map.h"

namespace qv::schedule {

using core::ui::Availability;

// A member's answer as the availability views show it; no answer at all
// reads as noReply.
Availability availabilityOf(std::optional<RsvpStatus> status);
// The availability of the member's answer in the map.
Availability availabilityIn(const teams::UidMap<Rsvp>& rsvpsByUid, const QString& uid);

}  // namespace qv::schedule
