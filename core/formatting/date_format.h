#pragma once

#include <QString>

#include "core/time/date_time.h"

// Dates, times and day distances as the whole app writes them: US English,
// local time.
namespace qv::core {

QString formatWeekdayMonthDay(const DateTime& date);       // "Sat, Mar 7"
QString formatWeekdayMonthDayUpper(const DateTime& date);  // "SAT, MAR 7"
QString formatMonthDay(const DateTime& date);              // "Mar 7"
QString formatMonthDayUpper(const DateTime& date);         // "MAR 7"
QString formatTimeOfDay(const DateTime& time);             // "7:05 PM"
QString formatWeekdayUpper(const DateTime& date);          // "SATURDAY"

// Same local year, month and day.
bool isSameDay(const DateTime& a, const DateTime& b);

// Calendar days from now's local date to the date's local date; a 23- or
// 25-hour day in between still counts as one.
int daysFromToday(const DateTime& date, const DateTime& now = DateTime::now());

// "TODAY", "TOMORROW", "YESTERDAY", "3 DAYS AGO", "IN 2 DAYS".
QString relativeDayLabel(const DateTime& date, const DateTime& now = DateTime::now());
// As relativeDayLabel for things ahead: today or past is "TODAY".
QString upcomingDayLabel(const DateTime& date, const DateTime& now = DateTime::now());

}  // namespace qv::core
