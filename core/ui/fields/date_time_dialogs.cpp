/*
 * Asks for a date or a time in a dialog and hands the answer back through a coroutine. Both
 * pickers build their input widget, wrap it with questionDialog and suspend until the dialog is
 * answered. Since the owner or the dialog may be destroyed during that wait, both are checked
 * before the input widget is read.
 */
#include "core/ui/fields/date_time_dialogs.h"

#include <QCalendarWidget>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>
#include <algorithm>

#include "core/ui/fields/time_dial.h"
#include "platform/device/awaited_dialog.h"

namespace qv::core::ui {

namespace {

// A dialog with OK and Cancel under `body`, which it adopts.
QDialog* questionDialog(QWidget* owner, const QString& objectName, const QString& title, QWidget* body) {
  // The dialog is a child of the owner's top-level window, so it is destroyed along with that
  // window.
  auto* dialog = new QDialog(owner ? owner->window() : nullptr);
  dialog->setObjectName(objectName);
  dialog->setWindowTitle(title);
  auto* column = new QVBoxLayout(dialog);
  column->addWidget(body);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
  QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
  column->addWidget(buttons);
  return dialog;
}

}  // namespace

platform::async::Task<std::optional<QDate>> pickDate(QWidget* owner, const QString& title, QDate initial, QDate first,
                                                     QDate last) {
  QPointer<QWidget> page(owner);
  auto* calendar = new QCalendarWidget;
  calendar->setObjectName(QStringLiteral("date_picker_calendar"));
  calendar->setDateRange(first, last);
  // std::clamp needs first to be no later than last.
  calendar->setSelectedDate(std::clamp(initial, first, last));
  QDialog* dialog = questionDialog(owner, QStringLiteral("date_picker"), title, calendar);
  // Activating a day takes the same path as the OK button.
  QObject::connect(calendar, &QCalendarWidget::activated, dialog, &QDialog::accept);

  platform::device::AwaitedDialog awaited(dialog);
  const int answer = co_await awaited.answer();
  // The calendar belongs to the dialog, so it may be read only while the dialog lives. A null
  // owner is allowed; page tells a destroyed owner from one never given.
  if (answer != QDialog::Accepted || !awaited.dialog() || (owner && !page)) co_return std::nullopt;
  const QDate picked = calendar->selectedDate();
  if (!picked.isValid()) co_return std::nullopt;
  co_return picked;
}

platform::async::Task<std::optional<QTime>> pickTime(QWidget* owner, const QString& title, QTime initial) {
  QPointer<QWidget> page(owner);
  // An invalid initial time opens the dial on midnight.
  const QTime start = initial.isValid() ? initial : QTime(0, 0);
  auto* dial = new TimeDial(start);
  QDialog* dialog = questionDialog(owner, QStringLiteral("time_picker"), title, dial);
  // Typed text that names no time cannot be taken.
  QPushButton* ok = dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
  dial->onValidity = [ok](bool valid) { ok->setEnabled(valid); };
  dial->textField()->setFocus();
  // With the text selected, the first key typed replaces the old time.
  dial->textField()->selectAll();

  platform::device::AwaitedDialog awaited(dialog);
  const int answer = co_await awaited.answer();
  if (answer != QDialog::Accepted || !awaited.dialog() || (owner && !page)) co_return std::nullopt;
  co_return dial->time();
}

}  // namespace qv::core::ui
