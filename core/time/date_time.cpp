/*
 * Converts between a count of microseconds since the epoch and Qt's calendar types, which stop at
 * milliseconds. Calendar work goes through QDateTime, and the part below a millisecond is split
 * off first and added back after. The splits round down, so they hold before the epoch too.
 */
#include "core/time/date_time.h"

#include <QTimeZone>

namespace qv::core {

namespace {

// Floor division: instants before the epoch still split into a whole
// millisecond and a non-negative remainder.
std::int64_t floorDiv(std::int64_t value, std::int64_t divisor) {
  std::int64_t quotient = value / divisor;
  // C++ division rounds towards zero, so -1500001 / 1000 gives -1500 with a remainder; one less,
  // -1501, is the floor.
  if ((value % divisor != 0) && ((value < 0) != (divisor < 0))) --quotient;
  return quotient;
}

}  // namespace

DateTime DateTime::fromQDateTime(const QDateTime& time) { return DateTime(time.toMSecsSinceEpoch() * 1000); }

DateTime DateTime::now() { return fromQDateTime(QDateTime::currentDateTime()); }

DateTime DateTime::local(int year, int month, int day, int hour, int minute, int second, int microsecond) {
  const QDateTime wall(QDate(year, month, day), QTime(hour, minute, second), Qt::LocalTime);
  return DateTime(wall.toMSecsSinceEpoch() * 1000 + microsecond);
}

QDateTime DateTime::toLocal() const { return QDateTime::fromMSecsSinceEpoch(floorDiv(m_micros, 1000), Qt::LocalTime); }

QDate DateTime::localDate() const { return toLocal().date(); }

// For -1500001 the floor is second -2, which leaves 499999.
int DateTime::microsecond() const { return static_cast<int>(m_micros - floorDiv(m_micros, 1'000'000) * 1'000'000); }

DateTime DateTime::addDays(int days) const {
  const std::int64_t subMillisecond = m_micros - floorDiv(m_micros, 1000) * 1000;
  return DateTime(toLocal().addDays(days).toMSecsSinceEpoch() * 1000 + subMillisecond);
}

QString toIsoString(const DateTime& time) {
  const QDateTime local = time.toLocal();
  const int offset = local.offsetFromUtc();
  const QChar sign = offset < 0 ? QLatin1Char('-') : QLatin1Char('+');
  // The sign is written apart, so hours and minutes must come from a positive number: -12600
  // seconds gives "-03:30".
  const int absOffset = offset < 0 ? -offset : offset;
  return local.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) +
         QStringLiteral(".%1").arg(time.microsecond(), 6, 10, QLatin1Char('0')) +
         QStringLiteral("%1%2:%3")
             .arg(sign)
             .arg(absOffset / 3600, 2, 10, QLatin1Char('0'))
             .arg((absOffset % 3600) / 60, 2, 10, QLatin1Char('0'));
}

}  // namespace qv::core
