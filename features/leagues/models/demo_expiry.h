#pragma once

#include <QString>
#include <optional>

#include "core/time/date_time.h"

namespace qv::leagues {

// When a demo league clears itself out, as the demo banner says it: in
// whole hours from `now`, rounded toward zero; under an hour (or already
// past) "within the hour", and "within a day" without an expiry.
QString demoExpiryText(const std::optional<core::DateTime>& expiresAt, const core::DateTime& now);

}  // namespace qv::leagues
