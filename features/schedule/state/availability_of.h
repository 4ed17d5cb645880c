#pragma once

#include <optional>

#include "core/ui/display/availability.h"
#include "features/schedule/models/rsvp_status.h"

namespace qv::schedule {

using core::ui::Availability;

// A member's answer as the availability views show it; no answer at all
// reads as noReply.
Availability availabilityOf(std::optional<RsvpStatus> status);

}  // namespace qv::schedule
