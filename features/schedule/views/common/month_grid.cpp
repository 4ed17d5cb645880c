/*
 * Works out the dates of a month page with QDate alone, so clock changes play no part; the month
 * functions first step back to day 1.
 */
#include "features/schedule/views/common/month_grid.h"

namespace qv::schedule {

QDate firstOfMonth(QDate date) { return QDate(date.year(), date.month(), 1); }

QDate previousMonth(QDate month) { return firstOfMonth(month).addMonths(-1); }

QDate nextMonth(QDate month) { return firstOfMonth(month).addMonths(1); }

MonthGrid monthGridOf(QDate month) {
  const QDate first = firstOfMonth(month);
  const int weekday = first.dayOfWeek();  // 1 Monday .. 7 Sunday
  MonthGrid grid;
  grid.start = first.addDays(-(weekday - 1));
  // Days before the first plus the month's length, rounded up to weeks: a 31-day month starting on
  // Sunday gives (7 + 31 - 1 + 6) / 7 = 6.
  grid.weeks = (weekday + first.daysInMonth() - 1 + 6) / 7;
  grid.days.reserve(size_t(grid.weeks) * 7);
  for (int i = 0; i < grid.weeks * 7; ++i) grid.days.push_back(grid.start.addDays(i));
  return grid;
}

}  // namespace qv::schedule
