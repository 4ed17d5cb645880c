/*
 * Puts up the sheet that edits one payment of a plan and hands the new amount and due date to the
 * coroutine that opened it. Typing an amount and picking a date both end in refresh, which checks
 * the whole plan again and binds the save button to the current values. Saving closes the sheet
 * with a two-item list, and showInstallmentPaymentSheet unpacks it by position, so the two ends
 * must change together.
 */
#include "features/dues/views/editors/installment_payment_sheet.h"

#include <QBoxLayout>
#include <QPointer>

#include "core/formatting/date_format.h"
#include "core/ui/controls/pav_button.h"
#include "core/ui/fields/pav_picker_field.h"
#include "core/ui/layout/themed_text.h"
#include "core/ui/sheets/adaptive_sheet.h"
#include "core/ui/sheets/sheet_host.h"
#include "features/dues/models/dues_amount.h"
#include "features/dues/views/editors/due_date_picker.h"
#include "features/dues/views/editors/dues_amount_field.h"
#include "features/dues/views/editors/payment_editor_rules.h"
#include "features/dues/views/editors/sheet_parts.h"
#include "platform/async/task.h"

namespace qv::dues {

namespace ui = core::ui;

namespace {

// The number is 1-based. A number of 0 gives -1, which turns into a huge size_t, so the single
// comparison rejects both ends and the amount falls back to 0.
qint64 amountAt(const InstallmentPaymentInput& input) {
  const size_t index = static_cast<size_t>(input.number - 1);
  return index < input.amounts.size() ? input.amounts[index] : 0;
}

// The picked day reaches the sheet only while it is still open.
platform::async::Task<> pickInto(QPointer<InstallmentPaymentSheet> sheet, core::DateTime initial, core::DateTime now) {
  platform::async::Task<std::optional<core::DateTime>> picking = pickDueDate(sheet.data(), initial, now);
  const std::optional<core::DateTime> picked = co_await picking;
  // The QPointer turns null if the sheet is destroyed during the wait, and an empty pick leaves
  // the chosen date as it was.
  if (picked && sheet) sheet->chooseDate(*picked);
}

}  // namespace

// Members initialise in declaration order, so m_input is already filled when m_chosen and the
// field's starting text read from it.
InstallmentPaymentSheet::InstallmentPaymentSheet(InstallmentPaymentInput input, QWidget* parent)
    : QWidget(parent),
      m_input(std::move(input)),
      m_chosen(m_input.dueDate),
      m_field(new DuesAmountField(QStringLiteral("Amount due"), {.key = QStringLiteral("installment_amount_field"),
                                                                 .text = duesAmountText(amountAt(m_input)),
                                                                 .autofocus = true,
                                                                 .onChanged = [this](const QString&) { refresh(); }})),
      m_date(new ui::PavPickerField(QStringLiteral("Due date"), core::formatWeekdayMonthDay(m_chosen),
                                    [this] { pickDate(); })),
      m_save(editorSubmit(QStringLiteral("installment_save_button"))) {
  setObjectName(QStringLiteral("installment_payment_sheet"));
  m_date->setObjectName(QStringLiteral("installment_due_date_field"));
  const int count = static_cast<int>(m_input.amounts.size());
  QVBoxLayout* column = editorColumn(this);
  column->addWidget(editorHeading(QStringLiteral("Payment %1 of %2").arg(m_input.number).arg(count)));
  column->addSpacing(18);
  column->addWidget(m_field);
  column->addSpacing(18);
  column->addWidget(m_date);
  // The result carries just this payment's amount and date, so the shift promised here is left to
  // whoever receives it.
  if (m_input.number == 1 && count > 1) {
    column->addSpacing(8);
    column->addWidget(editorBody(QStringLiteral("Moving the first date shifts the later ones to match the schedule.")));
  }
  column->addSpacing(22);
  column->addWidget(m_save);
  refresh();
}

qint64 InstallmentPaymentSheet::enteredCents() const { return m_field->amountCents().value_or(0); }

void InstallmentPaymentSheet::chooseDate(const core::DateTime& date) {
  m_chosen = date;
  m_date->setValue(core::formatWeekdayMonthDay(m_chosen));
  refresh();
}

void InstallmentPaymentSheet::pickDate() {
  platform::async::spawn(pickInto(QPointer(this), m_chosen, m_input.now), QStringLiteral("pick a due date"));
}

void InstallmentPaymentSheet::refresh() {
  const qint64 entered = enteredCents();
  // The check takes a zero-based index, so payment 2 goes in as 1, along with the amounts as they
  // were when the sheet opened.
  const InstallmentEditCheck check =
      checkInstallmentEdit(m_input.amounts, m_input.number - 1, entered, m_input.totalCents);
  m_field->setNote(check.note);
  // Compared with the opening values, not the last ones: going from 3000 to 3500 cents and back to
  // 3000 counts as unchanged again.
  const bool changed = entered != amountAt(m_input) || m_chosen != m_input.dueDate;
  // The action holds the entered amount by value but reads m_chosen when tapped, so each amount
  // change has to bind it anew.
  setSubmit(
      m_save, QStringLiteral("Save"),
      [this, entered] {
        const QVariantList draft{QVariant::fromValue<qlonglong>(entered),
                                 QVariant::fromValue<qlonglong>(m_chosen.microsecondsSinceEpoch())};
        ui::closeNearestSheet(this, draft);
      },
      check.valid && changed);
}

platform::async::Task<std::optional<InstallmentDraft>> showInstallmentPaymentSheet(QWidget* context,
                                                                                   InstallmentPaymentInput input) {
  // Each call copies the captured input into a new sheet, so the builder can run more than once.
  ui::SheetContentBuilder builder = [input = std::move(input)] { return new InstallmentPaymentSheet(input); };
  ui::AdaptiveSheetOptions options;
  const std::optional<QVariant> result = co_await ui::showAdaptiveSheet(context, std::move(builder), options);
  if (!result) co_return std::nullopt;
  const QVariantList draft = result->toList();
  const InstallmentDraft edited{.amountCents = draft.value(0).toLongLong(),
                                .dueDate = core::DateTime::fromMicrosecondsSinceEpoch(draft.value(1).toLongLong())};
  co_return edited;
}

}  // namespace qv::dues
