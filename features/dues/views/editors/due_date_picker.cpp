#include "features/dues/views/editors/due_date_picker.h"

#include <QCalendarWidget>
#include <QDateTime>
#include <QDialog>
#include <QDialogButtonBox>
#include <QPointer>
#include <QVBoxLayout>

#include "features/dues/models/request_form.h"
#include "platform/device/awaited_dialog.h"

namespace qv::dues {

platform::async::Task<std::optional<core::DateTime>> pickDueDate(QWidget* context, core::DateTime initial,
                                                                 core::DateTime now) {
  auto* dialog = new QDialog(context ? context->window() : nullptr);
  dialog->setObjectName(QStringLiteral("due_date_picker"));
  dialog->setWindowTitle(QStringLiteral("Due date"));
  auto* calendar = new QCalendarWidget(dialog);
  calendar->setObjectName(QStringLiteral("due_date_calendar"));
  const QDate today = now.localDate();
  calendar->setDateRange(today.addDays(-kDueDateDaysBack), today.addDays(kDueDateDaysAhead));
  calendar->setSelectedDate(initial.localDate());
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
  QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
  QObject::connect(calendar, &QCalendarWidget::activated, dialog, &QDialog::accept);
  auto* column = new QVBoxLayout(dialog);
  column->addWidget(calendar);
  column->addWidget(buttons);

  platform::device::AwaitedDialog awaited(dialog);
  const int answer = co_await awaited.answer();
  if (answer != QDialog::Accepted || !awaited.dialog()) co_return std::nullopt;
  const QDate picked = calendar->selectedDate();
  co_return endOfDay(core::DateTime::fromQDateTime(QDateTime(picked, QTime(12, 0))));
}

}  // namespace qv::dues
