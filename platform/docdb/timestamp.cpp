/*
 * Converts between one signed microsecond count and seconds plus nanoseconds, keeping the
 * nanoseconds non-negative even before the epoch.
 */
#include "platform/docdb/timestamp.h"

namespace qv::platform::docdb {

Timestamp Timestamp::fromMicroseconds(qint64 micros) {
  qint64 seconds = micros / 1'000'000;
  qint64 rest = micros % 1'000'000;
  // Division truncates toward zero: -1,500,000 first gives -1 and -500,000, which this turns into
  // -2 and 500,000.
  if (rest < 0) {
    rest += 1'000'000;
    --seconds;
  }
  return Timestamp{seconds, static_cast<qint32>(rest * 1000)};
}

Timestamp Timestamp::fromTimePoint(std::chrono::system_clock::time_point time) {
  return fromMicroseconds(std::chrono::duration_cast<std::chrono::microseconds>(time.time_since_epoch()).count());
}

qint64 Timestamp::toMicroseconds() const { return seconds * 1'000'000 + nanoseconds / 1000; }

}  // namespace qv::platform::docdb
