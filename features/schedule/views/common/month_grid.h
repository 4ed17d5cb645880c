#pragma once

#include <QDate>
#include <vector>

namespace qv::schedule {

// The days a month grid shows: whole weeks from the Monday on or before the
// first of the month, 4 to 6 of them, each date once and in order (calendar
// days, whatever the clock does that month).
struct MonthGrid {
  QDate start;
  int weeks = 0;
  std::vector<QDate> days;
};
MonthGrid monthGridOf(QDate month);

// The first of the month before and after; across the year's end too.
QDate previousMonth(QDate month);
QDate nextMonth(QDate month);
// The first of the date's month.
QDate firstOfMonth(QDate date);

}  // namespace qv::schedule
