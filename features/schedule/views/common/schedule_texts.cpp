/*
 * Turns event times, scores and tallies into the short English texts of the schedule, and answers
 * a few questions about rows, such as how many are unanswered. The functions keep no state between
 * calls beyond one constant locale, and those that depend on the current time take it as an
 * argument.
 */
#include "features/schedule/views/common/schedule_texts.h"

#include <QLocale>
#include <algorithm>

#include "core/formatting/date_format.h"

namespace qv::schedule {

namespace {

QString formatted(const core::DateTime& time, const QString& pattern) {
  // Fixed to US English, so names of days and AM/PM do not follow the system's language; built
  // once, at the first call.
  static const QLocale locale(QLocale::English, QLocale::UnitedStates);
  return locale.toString(time.toLocal(), pattern);
}

QString counted(int count, const char* one, const char* many) {
  // Just 1 takes the singular: 0 gives "0 events".
  return QStringLiteral("%1 %2").arg(count).arg(QLatin1String(count == 1 ? one : many));
}

}  // namespace

QString formatEventDateLine(const core::DateTime& start, const std::optional<QString>& location) {
  QString line = core::formatWeekdayMonthDay(start) + QStringLiteral(" · ") + core::formatTimeOfDay(start);
  // An empty location counts as none, which avoids a trailing separator.
  if (location && !location->isEmpty()) line += QStringLiteral(" · ") + *location;
  return line;
}

QString formatWeekdayUpper(const core::DateTime& date) { return formatted(date, QStringLiteral("ddd")).toUpper(); }

QString formatWeekdayNumericUpper(const core::DateTime& date) {
  return formatted(date, QStringLiteral("ddd MM/dd")).toUpper();
}

QStringList eventSideTags(const TeamEvent& event) {
  QStringList tags;
  if (event.homeAway) tags << homeAwayLabel(*event.homeAway);
  if (event.jersey) tags << jerseyShadeLabel(*event.jersey);
  return tags;
}

QString gameResultText(const TeamEvent& event) {
  // Both scores are needed: one alone counts as no result. A score of 0 is a value, so 0 and 0
  // give a tie.
  if (!event.teamScore || !event.opponentScore) return {};
  const int own = *event.teamScore;
  const int their = *event.opponentScore;
  const QChar outcome = own > their ? u'W' : own < their ? u'L' : u'T';
  return QStringLiteral("%1 %2 – %3").arg(outcome).arg(own).arg(their);
}

QString eventTypeLine(const TeamEvent& event) {
  return (QStringList{eventTypeLabel(event.type)} + eventSideTags(event)).join(QStringLiteral(" · ")).toUpper();
}

bool isMatchType(EventType type) { return type == EventType::game || type == EventType::scrimmage; }

std::pair<QString, QString> splitTimeOfDay(const core::DateTime& time) {
  // "h" alone is the 24-hour clock: only beside "AP" is it the 12-hour one.
  const QStringList parts = formatted(time, QStringLiteral("h:mm AP")).split(QLatin1Char(' '));
  // value() returns an empty string for a missing part, where indexing would be out of range.
  return {parts.value(0), parts.value(1).toUpper()};
}

QString attendanceSummary(const RsvpTally& tally) {
  if (tally.total() == 0) return QStringLiteral("Nobody on the roster yet.");
  // The count of those in is shown even at 0, so the sentence always has a first part; the other
  // counts are left out at 0.
  QStringList parts{QStringLiteral("%1 in").arg(tally.inCount)};
  if (tally.maybeCount > 0) parts << QStringLiteral("%1 maybe").arg(tally.maybeCount);
  if (tally.outCount > 0) parts << QStringLiteral("%1 out").arg(tally.outCount);
  if (tally.noReplyCount > 0) parts << QStringLiteral("%1 still to answer").arg(tally.noReplyCount);
  return parts.join(QStringLiteral(", ")) + QLatin1Char('.');
}

QString remindLabel(int unanswered) { return QStringLiteral("Remind %1 unanswered").arg(unanswered); }

QString eventCountText(int count) { return counted(count, "event", "events"); }

QString agendaSectionTitle(const std::vector<ScheduleRow>& later, const core::DateTime& now) {
  const QDate today = now.localDate();
  // True for an empty list as well, which gives "Later this month". The year is compared too, or
  // March of next year would pass for this March.
  const bool thisMonth = std::all_of(later.begin(), later.end(), [&](const ScheduleRow& row) {
    const QDate day = row.event.startTime.localDate();
    return day.year() == today.year() && day.month() == today.month();
  });
  return thisMonth ? QStringLiteral("Later this month") : QStringLiteral("What's next");
}

bool isDimmedInAgenda(const core::DateTime& start, const core::DateTime& now) {
  // Counts calendar days, not spans of 24 hours: day 14 is still undimmed up to its end.
  return core::daysFromToday(start, now) > 14;
}

int unansweredCount(const std::vector<ScheduleRow>& rows) {
  return int(std::count_if(rows.begin(), rows.end(), [](const ScheduleRow& row) { return !row.myStatus; }));
}

}  // namespace qv::schedule
