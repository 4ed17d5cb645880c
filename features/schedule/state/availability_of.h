#pragma once

#include <optional>

#include "core/records/enum_names.h"
#include "features/schedule/models/rsvp_status.h"

namespace qv::schedule {

// How a member stands for one event as the views show it; never stored.
// The declared order is the sort order of rows by availability and the index
// of each value's theme colour.
QV_ENUM(Availability, inYes, maybe, out, noReply);

// No answer at all reads as noReply.
Availability availabilityOf(std::optional<RsvpStatus> status);

}  // namespace qv::schedule
