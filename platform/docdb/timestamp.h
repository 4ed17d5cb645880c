#pragma once

#include <QtGlobal>
#include <chrono>
#include <compare>

namespace qv::platform::docdb {

// A stored instant: seconds since the Unix epoch and nanoseconds 0..999,999,999.
struct Timestamp {
  qint64 seconds = 0;
  qint32 nanoseconds = 0;

  // Splits with the floor, so 1.5 s before the epoch is (-2, 500,000,000).
  static Timestamp fromMicroseconds(qint64 micros);
  static Timestamp fromTimePoint(std::chrono::system_clock::time_point time);
  // Nanoseconds below one microsecond are dropped.
  qint64 toMicroseconds() const;

  auto operator<=>(const Timestamp&) const = default;
};

}  // namespace qv::platform::docdb
