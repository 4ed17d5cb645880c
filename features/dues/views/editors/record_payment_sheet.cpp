/*
 * Lets someone record a payment by typing an amount or tapping a quick one, with an optional
 * method. The constructor builds the pills, the field and the button, and refresh then derives
 * their look from the field's amount and the chosen method. Edits and method taps lead back to
 * refresh, which also gives the button a new action. That action closes the sheet with a map,
 * which showRecordPaymentSheet turns into a typed result for the waiting caller.
 */
#include "features/dues/views/editors/record_payment_sheet.h"

#include <QBoxLayout>

#include "core/formatting/money_format.h"
#include "core/records/enum_names.h"
#include "core/ui/controls/pav_button.h"
#include "core/ui/controls/pav_choice_pill.h"
#include "core/ui/layout/themed_text.h"
#include "core/ui/layout/wrap_layout.h"
#include "core/ui/sheets/adaptive_sheet.h"
#include "core/ui/sheets/sheet_host.h"
#include "features/dues/models/dues_amount.h"
#include "features/dues/views/editors/dues_amount_field.h"
#include "features/dues/views/editors/payment_editor_rules.h"
#include "features/dues/views/editors/sheet_parts.h"

namespace qv::dues {

namespace ui = core::ui;
using core::formatCents;

namespace {

// The keys of the map that carries the answer out of the sheet: refresh writes them and
// showRecordPaymentSheet reads them, so both must use the same ones.
const QString kAmountKey = QStringLiteral("amountCents");
const QString kMethodKey = QStringLiteral("method");

}  // namespace

// The field's first text is worked out from m_input, not from the parameter, which has been moved
// from by then. This needs m_input to stay declared before m_field, as members are initialized in
// declaration order.
RecordPaymentSheet::RecordPaymentSheet(RecordPaymentInput input, QWidget* parent)
    : QWidget(parent),
      m_input(std::move(input)),
      m_field(new DuesAmountField(
          QStringLiteral("Amount"),
          {.key = QStringLiteral("record_amount_field"),
           .text = duesAmountText(recordInitialAmount(m_input.owedCents, m_input.overdueCents, m_input.nextCents)),
           .onChanged = [this](const QString&) { refresh(); }})),
      m_record(editorSubmit(QStringLiteral("record_payment_button"))) {
  setObjectName(QStringLiteral("record_payment_sheet"));
  std::vector<QWidget*> quick;
  for (const QuickAmount& amount : recordQuickAmounts(m_input.owedCents, m_input.overdueCents, m_input.nextCents)) {
    // Copied so that the tap handler holds its own value; the loop's amount is gone by the time of
    // a tap.
    const qint64 cents = amount.cents;
    auto* pill = editorPill(amount.label + QLatin1Char(' ') + formatCents(cents),
                            [this, cents] { m_field->setText(duesAmountText(cents)); });
    m_quick.push_back(pill);
    // Kept at the same index as the pill in m_quick, because refresh pairs the two lists by
    // position.
    m_quickCents.push_back(cents);
    quick.push_back(pill);
  }
  std::vector<QWidget*> methods;
  for (const PaymentMethod method : core::enumValues<PaymentMethod>()) {
    auto* pill = editorPill(paymentMethodLabel(method), [this, method] { chooseMethod(method); });
    // Pills are stored in the order of enumValues, which refresh relies on to match a pill to its
    // method.
    m_methods.push_back(pill);
    methods.push_back(pill);
  }

  QVBoxLayout* column = editorColumn(this);
  column->addWidget(editorHeading(m_input.title));
  column->addSpacing(8);
  column->addWidget(editorBody(formatCents(m_input.owedCents) +
                               QStringLiteral(" owed. Recorded only - no money moves through the app.")));
  column->addSpacing(16);
  column->addWidget(new ui::PavWrap(std::move(quick), 8));
  column->addSpacing(18);
  column->addWidget(m_field);
  column->addSpacing(20);
  column->addWidget(editorEyebrow(QStringLiteral("How it arrived")));
  column->addSpacing(8);
  column->addWidget(new ui::PavWrap(std::move(methods), 8));
  column->addSpacing(22);
  column->addWidget(m_record);
  // Must come last, as it touches the pills, the field and the button. It also gives the button
  // its first label, since editorSubmit creates it without one.
  refresh();
}

// Text that is no number counts as 0, which canRecordAmount refuses, so the button gets no action.
qint64 RecordPaymentSheet::enteredCents() const { return m_field->amountCents().value_or(0); }

void RecordPaymentSheet::chooseMethod(PaymentMethod method) {
  // A second tap on the chosen method clears it: recording needs none.
  m_method = m_method == method ? std::nullopt : std::optional(method);
  refresh();
}

void RecordPaymentSheet::refresh() {
  const qint64 entered = enteredCents();
  // Selection follows the amount, not the tap: typing 20 selects a $20 pill just as tapping it
  // would.
  for (size_t i = 0; i < m_quick.size(); ++i) m_quick[i]->setSelected(m_quickCents[i] == entered);
  const QList<PaymentMethod> methods = core::enumValues<PaymentMethod>();
  for (size_t i = 0; i < m_methods.size(); ++i) m_methods[i]->setSelected(m_method == methods[qsizetype(i)]);
  m_field->setNote(recordAmountNote(entered, m_input.owedCents, m_input.spread));
  const bool allowed = canRecordAmount(entered, m_input.owedCents);
  // Example: with 5000 owed, an entered 2000 gives "Record $20" and an action, while 6000 gives
  // "Record payment" and none. The action holds the amount of this refresh, so a changed amount
  // needs another refresh before the button is used.
  setSubmit(
      m_record, allowed ? QStringLiteral("Record ") + formatCents(entered) : QStringLiteral("Record payment"),
      [this, entered] {
        QVariantMap result{{kAmountKey, QVariant::fromValue<qlonglong>(entered)}};
        // The key is left out when no method is chosen; the reader tests for its presence to tell
        // that apart.
        if (m_method) result.insert(kMethodKey, core::enumName(*m_method));
        ui::closeNearestSheet(this, result);
      },
      allowed);
}

platform::async::Task<std::optional<RecordPaymentResult>> showRecordPaymentSheet(QWidget* context,
                                                                                 RecordPaymentInput input) {
  // The builder owns the input and passes a copy to the sheet, so nothing refers to this
  // function's parameter later.
  ui::SheetContentBuilder builder = [input = std::move(input)] { return new RecordPaymentSheet(input); };
  ui::AdaptiveSheetOptions options;
  const std::optional<QVariant> answer = co_await ui::showAdaptiveSheet(context, std::move(builder), options);
  // No answer means the sheet was dismissed, which differs from a result without a method.
  if (!answer) co_return std::nullopt;
  const QVariantMap map = answer->toMap();
  RecordPaymentResult result{.amountCents = map.value(kAmountKey).toLongLong()};
  if (map.contains(kMethodKey)) result.method = core::enumFromName<PaymentMethod>(map.value(kMethodKey).toString());
  co_return result;
}

}  // namespace qv::dues
