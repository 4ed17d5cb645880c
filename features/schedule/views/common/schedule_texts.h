#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

#include "core/time/date_time.h"
#include "features/schedule/models/team_event.h"
#include "features/schedule/state/rsvp_tally.h"
#include "features/schedule/state/schedule_rows.h"

// The schedule's own wordings of dates, tags and figures.
namespace qv::schedule {

// "Sat, Mar 7 · 7:30 PM", then " · " and the location when there is one.
QString formatEventDateLine(const core::DateTime& start, const std::optional<QString>& location);
// The weekday as "EEE" in capitals: "SAT".
QString formatWeekdayUpper(const core::DateTime& date);
// "SAT 03/07": the Team HQ cards' short date.
QString formatWeekdayNumericUpper(const core::DateTime& date);
// "Home" or "Away", then "Light jerseys" or "Dark jerseys", each when set.
QStringList eventSideTags(const TeamEvent& event);
// A league game's recorded result as the team sees it, its own score
// first: "W 3 – 1", "L 0 – 2", "T 2 – 2"; empty while it has none.
QString gameResultText(const TeamEvent& event);
// The type's text and the side tags joined by " · ", in capitals.
QString eventTypeLine(const TeamEvent& event);
// Games and scrimmages take the accent colour, practices and pickups another.
bool isMatchType(EventType type);
// ("7:30", "PM").
std::pair<QString, QString> splitTimeOfDay(const core::DateTime& time);

// "5 in, 2 maybe, 3 still to answer.", "Nobody on the roster yet." for none.
QString attendanceSummary(const RsvpTally& tally);
// "Remind 3 unanswered".
QString remindLabel(int unanswered);
// "1 event", "3 events".
QString eventCountText(int count);

// The agenda's header over the rows after the first: "Later this month"
// when every one starts in the current month of the current year, else
// "What's next".
QString agendaSectionTitle(const std::vector<ScheduleRow>& later, const core::DateTime& now);
// Agenda rows more than 14 calendar days ahead are drawn dimmed.
bool isDimmedInAgenda(const core::DateTime& start, const core::DateTime& now);
// The upcoming rows the signed-in user has not answered.
int unansweredCount(const std::vector<ScheduleRow>& rows);

}  // namespace qv::schedule
