#pragma once

namespace qv::schedule {

// Under a team season: events/{eventId} with rsvps/{uid}.
inline constexpr const char* kEventsCollection = "events";
inline constexpr const char* kRsvpsCollection = "rsvps";

}  // namespace qv::schedule
