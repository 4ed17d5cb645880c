#pragma once

#include <QDateTime>
#include <compare>
#include <cstdint>

namespace qv::core {

// An instant with microsecond precision, read in local time. Stored times
// round-trip through it without loss (QDateTime keeps only milliseconds, so
// it is used here only for calendar arithmetic and display).
class DateTime {
 public:
  constexpr DateTime() = default;

  static constexpr DateTime fromMicrosecondsSinceEpoch(std::int64_t micros) { return DateTime(micros); }
  static DateTime fromQDateTime(const QDateTime& time);
  static DateTime now();
  // A local calendar date and wall-clock time.
  static DateTime local(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                        int microsecond = 0);

  constexpr std::int64_t microsecondsSinceEpoch() const { return m_micros; }
  // Local time; the sub-millisecond part is dropped.
  QDateTime toLocal() const;
  QDate localDate() const;
  int microsecond() const;  // 0..999999 within the second

  DateTime addMicroseconds(std::int64_t micros) const { return DateTime(m_micros + micros); }
  DateTime addSeconds(std::int64_t seconds) const { return DateTime(m_micros + seconds * 1'000'000); }
  // Same wall-clock time on a calendar day n days away (across daylight-saving changes).
  DateTime addDays(int days) const;

  constexpr auto operator<=>(const DateTime&) const = default;

 private:
  constexpr explicit DateTime(std::int64_t micros) : m_micros(micros) {}
  std::int64_t m_micros = 0;
};

// ISO 8601 in local time with the offset and microseconds ("2026-03-07T19:05:00.000001-05:00").
QString toIsoString(const DateTime& time);

}  // namespace qv::core
