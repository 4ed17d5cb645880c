#pragma once

#include <QDate>
#include <QString>
#include <QTime>
#include <optional>
#include <utility>

#include "core/time/date_time.h"
#include "features/schedule/state/create_event_controller.h"
#include "platform/async/task.h"

class QWidget;

namespace qv::schedule {

// What the create-event form holds, apart from its widgets.
struct CreateEventForm {
  EventType type = EventType::game;
  QString title;
  core::DateTime start;
  QString location;
  QString notes;
  std::optional<HomeAway> homeAway;
  std::optional<JerseyShade> jersey;

  // Submitting needs a title that is not only spaces.
  bool canSubmit() const { return !title.trimmed().isEmpty(); }
  // Trimmed, empty texts as none, side and jersey only for games and scrimmages.
  NewEvent newEvent() const;
};

// The next full hour while it falls between 7 AM and 9 PM; at night the
// coming evening at 6 PM instead (23:30 gives 6 PM of the next day, 2:10 AM
// 6 PM of the same day), since nobody plans a game for the small hours.
inline constexpr int kEarliestDefaultHour = 7;
inline constexpr int kLatestDefaultHour = 21;
inline constexpr int kEveningHour = 18;
core::DateTime defaultEventStart(const core::DateTime& now);
// Whether the form asks for home/away and jersey: games and scrimmages.
bool takesSides(EventType type);
// The days the date picker offers: the date 24 hours ago to the date 365 days ahead.
std::pair<QDate, QDate> eventDateBounds(const core::DateTime& now);
// The start on another day at the same hour and minute (seconds dropped).
core::DateTime withEventDate(const core::DateTime& start, QDate date);
// The start's day at another hour and minute.
core::DateTime withEventTime(const core::DateTime& start, QTime time);

// The pickers of the form; none when dismissed, which changes nothing.
platform::async::Task<std::optional<core::DateTime>> pickEventDate(QWidget* owner, core::DateTime start,
                                                                   core::DateTime now);
platform::async::Task<std::optional<core::DateTime>> pickEventTime(QWidget* owner, core::DateTime start);

}  // namespace qv::schedule
