#pragma once

#include <optional>

#include "core/time/date_time.h"
#include "platform/docdb/timestamp.h"

namespace qv::core {

// Every stored time goes through these two. An absent time stays absent (a
// null field, never a 1970 time). Writing splits the microseconds with the
// floor (1.5 s before the epoch is seconds -2, nanoseconds 500,000,000);
// times outside years 1..9999 fail with ArgumentError. Reading drops
// nanoseconds below a microsecond.
std::optional<platform::docdb::Timestamp> timestampToJson(const std::optional<DateTime>& time);
std::optional<DateTime> timestampFromJson(const std::optional<platform::docdb::Timestamp>& timestamp);

}  // namespace qv::core
