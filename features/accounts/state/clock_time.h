#pragma once

#include "core/time/date_time.h"
#include "platform/async/clock.h"

namespace qv::schedule {

// The clock's current instant as a record time.
core::DateTime nowOn(const platform::async::Clock& clock);

}  // namespace qv::schedule
