/*
 * Words a poll's deadline for display and asks for a new one. The asking runs as a coroutine
 * through two dialogs, first the day and then the time, and joins the answers into one local
 * moment. Leaving either dialog without an answer ends it with no value.
 */
#include "features/polls/views/poll_deadline.h"

#include <QDateTime>
#include <QPointer>

#include "core/formatting/date_format.h"
#include "core/ui/fields/date_time_dialogs.h"

namespace qv::polls {

namespace {

namespace async = platform::async;

constexpr int kHoursAhead = 48;
constexpr int kLatestDays = 365;
constexpr int kDefaultTimeHoursAhead = 2;

}  // namespace

QString pollDeadlineText(const core::DateTime& deadline) {
  return core::formatWeekdayMonthDay(deadline) + QStringLiteral(" · ") + core::formatTimeOfDay(deadline);
}

QString pollCloseTimeLabel(const core::DateTime& time) {
  // Keeps only what stands before the first comma, so a date worded "Thu, Mar 5" adds just "THU"
  // before the time.
  return (core::formatWeekdayMonthDay(time).section(QLatin1Char(','), 0, 0) + QLatin1Char(' ') +
          core::formatTimeOfDay(time))
      .toUpper();
}

core::DateTime defaultPollDeadline(const core::DateTime& now) { return now.addSeconds(kHoursAhead * 3600); }

async::Task<std::optional<core::DateTime>> pickPollDeadline(QWidget* owner, std::optional<core::DateTime> current,
                                                            core::DateTime now) {
  // The page can be destroyed while a dialog is awaited. The pointer then turns null, which is
  // checked after each wait, before the page is used again.
  QPointer<QWidget> page(owner);
  const QDate today = now.toLocal().date();
  const QDate initialDate = (current ? *current : now).toLocal().date();
  async::Task<std::optional<QDate>> askingDate = core::ui::pickDate(owner, QStringLiteral("Closes on"), initialDate,
                                                                    today, now.addDays(kLatestDays).toLocal().date());
  const std::optional<QDate> date = co_await std::move(askingDate);
  if (!date || !page) co_return std::nullopt;

  // A deadline already set offers its own time again; otherwise it is two hours from now, so 17:10
  // suggests 19:10.
  const QTime initialTime =
      current ? current->toLocal().time() : now.addSeconds(kDefaultTimeHoursAhead * 3600).toLocal().time();
  async::Task<std::optional<QTime>> askingTime = core::ui::pickTime(page, QStringLiteral("Closes at"), initialTime);
  const std::optional<QTime> time = co_await std::move(askingTime);
  if (!time || !page) co_return std::nullopt;
  co_return core::DateTime::fromQDateTime(QDateTime(*date, *time, Qt::LocalTime));
}

}  // namespace qv::polls
