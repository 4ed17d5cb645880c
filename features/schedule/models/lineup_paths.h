#pragma once

namespace qv::schedule {

// An event's one lineup: events/{eventId}/lineups/current.
inline constexpr const char* kLineupsCollection = "lineups";
inline constexpr const char* kLineupDocumentId = "current";

}  // namespace qv::schedule
