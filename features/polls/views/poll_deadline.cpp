#include "features/polls/views/poll_deadline.h"

#include <qcorosignal.h>
#include <QCalendarWidget>
#include <QDialog>
#include <QDialogButtonBox>
#include <QPointer>
#include <QTime>
#include <QTimeEdit>
#include <QVBoxLayout>

#include "core/formatting/date_format.h"

namespace qv::polls {

namespace {

namespace async = platform::async;

constexpr int kHoursAhead = 48;
constexpr int kLatestDays = 365;
constexpr int kDefaultTimeHoursAhead = 2;

// A modal question with OK and Cancel around `body`; the dialog owns it.
QDialog* questionDialog(QWidget* owner, const QString& title, QWidget* body) {
  auto* dialog = new QDialog(owner);
  dialog->setWindowTitle(title);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  auto* column = new QVBoxLayout(dialog);
  column->addWidget(body);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
  column->addWidget(buttons);
  return dialog;
}

// True when the dialog was accepted; it deletes itself once closed.
async::Task<bool> answered(QDialog* dialog) {
  auto finished = qCoro(dialog, &QDialog::finished);
  dialog->open();
  const int result = co_await finished;
  co_return result == QDialog::Accepted;
}

}  // namespace

QString pollDeadlineText(const core::DateTime& deadline) {
  return core::formatWeekdayMonthDay(deadline) + QStringLiteral(" · ") + core::formatTimeOfDay(deadline);
}

QString pollCloseTimeLabel(const core::DateTime& time) {
  return (core::formatWeekdayMonthDay(time).section(QLatin1Char(','), 0, 0) + QLatin1Char(' ') +
          core::formatTimeOfDay(time))
      .toUpper();
}

core::DateTime defaultPollDeadline(const core::DateTime& now) { return now.addSeconds(kHoursAhead * 3600); }

async::Task<std::optional<core::DateTime>> pickPollDeadline(QWidget* owner, std::optional<core::DateTime> current,
                                                            core::DateTime now) {
  QPointer<QWidget> page(owner);
  const QDateTime start = (current ? *current : now).toLocal();
  auto* calendar = new QCalendarWidget;
  calendar->setObjectName(QStringLiteral("poll_deadline_calendar"));
  calendar->setMinimumDate(now.toLocal().date());
  calendar->setMaximumDate(now.addDays(kLatestDays).toLocal().date());
  calendar->setSelectedDate(start.date());
  QPointer<QCalendarWidget> heldCalendar(calendar);
  QDialog* dateDialog = questionDialog(owner, QStringLiteral("Closes on"), calendar);
  QDate date;
  QObject::connect(dateDialog, &QDialog::accepted, dateDialog, [heldCalendar, &date] {
    if (heldCalendar) date = heldCalendar->selectedDate();
  });
  async::Task<bool> askingDate = answered(dateDialog);
  const bool datePicked = co_await std::move(askingDate);
  if (!datePicked || !page || !date.isValid()) co_return std::nullopt;

  const QTime initial =
      current ? current->toLocal().time() : now.addSeconds(kDefaultTimeHoursAhead * 3600).toLocal().time();
  auto* time = new QTimeEdit(QTime(initial.hour(), initial.minute()));
  time->setObjectName(QStringLiteral("poll_deadline_time"));
  time->setDisplayFormat(QStringLiteral("h:mm AP"));
  QPointer<QTimeEdit> heldTime(time);
  QDialog* timeDialog = questionDialog(page, QStringLiteral("Closes at"), time);
  QTime picked;
  QObject::connect(timeDialog, &QDialog::accepted, timeDialog, [heldTime, &picked] {
    if (heldTime) picked = heldTime->time();
  });
  async::Task<bool> askingTime = answered(timeDialog);
  const bool timePicked = co_await std::move(askingTime);
  if (!timePicked || !page || !picked.isValid()) co_return std::nullopt;
  co_return core::DateTime::fromQDateTime(QDateTime(date, QTime(picked.hour(), picked.minute()), Qt::LocalTime));
}

}  // namespace qv::polls
