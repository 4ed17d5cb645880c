/*
 * Converts between DateTime and the database timestamp, passing an absent time through as absent.
 * Only writing checks the range; reading converts whatever is stored.
 */
#include "core/records/timestamp_converter.h"

#include "core/records/record_errors.h"

namespace qv::core {

namespace {

// 0001-01-01T00:00:00Z and 9999-12-31T23:59:59.999999Z.
constexpr std::int64_t kMinSeconds = -62135596800;
constexpr std::int64_t kMaxSeconds = 253402300799;

}  // namespace

std::optional<platform::docdb::Timestamp> timestampToJson(const std::optional<DateTime>& time) {
  if (!time) return std::nullopt;
  const auto stamp = platform::docdb::Timestamp::fromMicroseconds(time->microsecondsSinceEpoch());
  // Comparing whole seconds is enough because they are already floored: 253402300799.999999 s
  // still passes, while one microsecond before year 1 floors to -62135596801 and fails.
  if (stamp.seconds < kMinSeconds || stamp.seconds > kMaxSeconds) {
    throw ArgumentError(
        QStringLiteral("Time %1 is outside the stored range of years 1 to 9999").arg(time->microsecondsSinceEpoch()));
  }
  return stamp;
}

std::optional<DateTime> timestampFromJson(const std::optional<platform::docdb::Timestamp>& timestamp) {
  if (!timestamp) return std::nullopt;
  return DateTime::fromMicrosecondsSinceEpoch(timestamp->toMicroseconds());
}

}  // namespace qv::core
