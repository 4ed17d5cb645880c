/*
 * Turns DateTime values into display text and day distances. Patterns run through one formatter
 * that converts to local time first, then applies a fixed US English locale, so the system
 * language has no influence. The day labels rest on daysFromToday, which compares local dates
 * rather than elapsed hours.
 */
#include "core/formatting/date_format.h"

#include <QLocale>

namespace qv::core {

namespace {

const QLocale& usEnglish() {
  static const QLocale locale(QLocale::English, QLocale::UnitedStates);
  return locale;
}

QString format(const DateTime& time, const QString& pattern) { return usEnglish().toString(time.toLocal(), pattern); }

}  // namespace

QString formatWeekdayMonthDay(const DateTime& date) { return format(date, QStringLiteral("ddd, MMM d")); }

QString formatWeekdayMonthDayUpper(const DateTime& date) { return formatWeekdayMonthDay(date).toUpper(); }

QString formatMonthDay(const DateTime& date) { return format(date, QStringLiteral("MMM d")); }

QString formatMonthDayUpper(const DateTime& date) { return formatMonthDay(date).toUpper(); }

QString formatTimeOfDay(const DateTime& time) { return format(time, QStringLiteral("h:mm AP")); }

QString formatWeekdayUpper(const DateTime& date) { return format(date, QStringLiteral("dddd")).toUpper(); }

bool isSameDay(const DateTime& a, const DateTime& b) { return a.localDate() == b.localDate(); }

int daysFromToday(const DateTime& date, const DateTime& now) {
  // Positive when date lies after now, negative when before; the labels below depend on this sign.
  return static_cast<int>(now.localDate().daysTo(date.localDate()));
}

// The one-day cases come first, so the plural texts start at two days: -3 skips them and becomes
// "3 DAYS AGO" through the negated count.
QString relativeDayLabel(const DateTime& date, const DateTime& now) {
  const int days = daysFromToday(date, now);
  if (days == 0) return QStringLiteral("TODAY");
  if (days == 1) return QStringLiteral("TOMORROW");
  if (days == -1) return QStringLiteral("YESTERDAY");
  if (days < 0) return QStringLiteral("%1 DAYS AGO").arg(-days);
  return QStringLiteral("IN %1 DAYS").arg(days);
}

QString upcomingDayLabel(const DateTime& date, const DateTime& now) {
  const int days = daysFromToday(date, now);
  if (days <= 0) return QStringLiteral("TODAY");
  if (days == 1) return QStringLiteral("TOMORROW");
  return QStringLiteral("IN %1 DAYS").arg(days);
}

}  // namespace qv::core
