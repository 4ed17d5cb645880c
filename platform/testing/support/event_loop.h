#pragma once

namespace qv::platform::testing {

// Runs posted work (deliveries, queued calls, zero-time timers, deferred
// deletes) until the event loop has nothing left to do.
void settle();

}  // namespace qv::platform::testing
