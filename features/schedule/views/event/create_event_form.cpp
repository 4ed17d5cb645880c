/*
 * Turns the contents of the create-event form into a NewEvent and does the date arithmetic behind
 * its default start, its date range and its two pickers. The plain functions compute from their
 * arguments alone, with the current time handed in as now. Each picker awaits a dialog and then
 * rebuilds the whole start from the day or time chosen, so the half that was not asked for carries
 * over.
 */
#include "features/schedule/views/event/create_event_form.h"

#include "core/ui/fields/date_time_dialogs.h"

namespace qv::schedule {

namespace {

std::optional<QString> trimmedOrNone(const QString& text) {
  const QString trimmed = text.trimmed();
  return trimmed.isEmpty() ? std::nullopt : std::optional(trimmed);
}

}  // namespace

NewEvent CreateEventForm::newEvent() const {
  // The form keeps a side and jersey chosen before the type changed, so they are dropped here: a
  // game marked home and then switched to practice goes out with neither.
  const bool sides = takesSides(type);
  return NewEvent{.type = type,
                  .title = title.trimmed(),
                  .start = start,
                  .location = trimmedOrNone(location),
                  .notes = trimmedOrNone(notes),
                  .homeAway = sides ? homeAway : std::nullopt,
                  .jersey = sides ? jersey : std::nullopt};
}

bool takesSides(EventType type) { return type == EventType::game || type == EventType::scrimmage; }

core::DateTime defaultEventStart(const core::DateTime& now) {
  const QDateTime local = now.toLocal();
  // Can reach 24, which is over the limit and never passed on as an hour. 20:15 gives 21 and stays
  // today at 21:00; 21:05 gives 22 and becomes 18:00 tomorrow; 5:59 gives 6 and becomes 18:00
  // today.
  const int hour = local.time().hour() + 1;
  if (hour >= kEarliestDefaultHour && hour <= kLatestDefaultHour) {
    return core::DateTime::local(local.date().year(), local.date().month(), local.date().day(), hour);
  }
  // At night: the coming evening, not the small hours.
  const QDate day = hour > kLatestDefaultHour ? local.date().addDays(1) : local.date();
  return core::DateTime::local(day.year(), day.month(), day.day(), kEveningHour);
}

std::pair<QDate, QDate> eventDateBounds(const core::DateTime& now) {
  const std::int64_t day = std::int64_t(24) * 3600;
  return {now.addSeconds(-day).localDate(), now.addSeconds(365 * day).localDate()};
}

core::DateTime withEventDate(const core::DateTime& start, QDate date) {
  const QTime time = start.toLocal().time();
  return core::DateTime::local(date.year(), date.month(), date.day(), time.hour(), time.minute());
}

core::DateTime withEventTime(const core::DateTime& start, QTime time) {
  const QDate date = start.localDate();
  return core::DateTime::local(date.year(), date.month(), date.day(), time.hour(), time.minute());
}

// start and now are taken by value because the coroutine still reads start after the dialog has
// closed, when a reference into the caller could be gone.
platform::async::Task<std::optional<core::DateTime>> pickEventDate(QWidget* owner, core::DateTime start,
                                                                   core::DateTime now) {
  const auto [first, last] = eventDateBounds(now);
  platform::async::Task<std::optional<QDate>> asking =
      core::ui::pickDate(owner, QStringLiteral("Date"), start.localDate(), first, last);
  const std::optional<QDate> picked = co_await std::move(asking);
  if (!picked) co_return std::nullopt;
  co_return withEventDate(start, *picked);
}

platform::async::Task<std::optional<core::DateTime>> pickEventTime(QWidget* owner, core::DateTime start) {
  platform::async::Task<std::optional<QTime>> asking =
      core::ui::pickTime(owner, QStringLiteral("Time"), start.toLocal().time());
  const std::optional<QTime> picked = co_await std::move(asking);
  if (!picked) co_return std::nullopt;
  co_return withEventTime(start, *picked);
}

}  // namespace qv::schedule
