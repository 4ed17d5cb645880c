/*
 * Edits what one member owes, with pills that fill in the standard amount or zero. The pills write
 * into the text field instead of keeping a value of their own, so the field is the one source that
 * refresh reads for the pill selection, the button label and the save action. Saving closes the
 * sheet with the amount in cents, which showMemberAmountSheet returns to its awaiting caller.
 */
#include "features/dues/views/editors/member_amount_sheet.h"

#include <QBoxLayout>

#include "core/formatting/money_format.h"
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

// The other initialisers read m_input, so it must stay declared ahead of them. The pill actions
// look up m_field when tapped, not when made, so the pills can be created before the field.
MemberAmountSheet::MemberAmountSheet(MemberAmountInput input, QWidget* parent)
    : QWidget(parent),
      m_input(std::move(input)),
      m_standard(editorPill(QStringLiteral("Standard ") + formatCents(m_input.standardCents),
                            [this] { m_field->setText(duesAmountText(m_input.standardCents)); })),
      m_waive(editorPill(QStringLiteral("Waive"), [this] { m_field->setText(QStringLiteral("0")); })),
      m_field(new DuesAmountField(QStringLiteral("Owes"),
                                  {.key = QStringLiteral("member_amount_field"),
                                   .text = duesAmountText(m_input.currentCents),
                                   .note = m_input.paidCents >= 1 ? formatCents(m_input.paidCents) +
                                                                        QStringLiteral(" already paid stays recorded.")
                                                                  : QString(),
                                   .onChanged = [this](const QString&) { refresh(); }})),
      m_save(editorSubmit(QStringLiteral("member_amount_save_button"))) {
  setObjectName(QStringLiteral("member_amount_sheet"));
  QVBoxLayout* column = editorColumn(this);
  column->addWidget(editorHeading(QStringLiteral("What %1 owes").arg(m_input.firstName)));
  column->addSpacing(8);
  column->addWidget(editorBody(QStringLiteral("%1 is %2 for everyone else. Their payment schedule scales to match.")
                                   .arg(m_input.requestTitle, formatCents(m_input.standardCents))));
  column->addSpacing(16);
  column->addWidget(new ui::PavWrap({m_standard, m_waive}, 8));
  column->addSpacing(18);
  column->addWidget(m_field);
  column->addSpacing(22);
  column->addWidget(m_save);
  refresh();
}

void MemberAmountSheet::refresh() {
  const std::optional<qint64> entered = m_field->amountCents();
  // An empty optional equals no number, so neither pill is selected while the field yields no
  // amount. If the standard amount is itself 0, entering 0 selects both.
  m_standard->setSelected(entered == m_input.standardCents);
  m_waive->setSelected(entered == 0);
  const bool allowed = canSaveMemberAmount(entered, m_input.currentCents);
  // The action dereferences the optional, so it relies on canSaveMemberAmount refusing an empty
  // amount. An entered 0 is a real value and changes the label to "Waive".
  setSubmit(
      m_save, entered == 0 ? QStringLiteral("Waive") : QStringLiteral("Save"),
      [this, entered] { ui::closeNearestSheet(this, QVariant::fromValue<qlonglong>(*entered)); }, allowed);
}

platform::async::Task<std::optional<qint64>> showMemberAmountSheet(QWidget* context, MemberAmountInput input) {
  ui::SheetContentBuilder builder = [input = std::move(input)] { return new MemberAmountSheet(input); };
  ui::AdaptiveSheetOptions options;
  const std::optional<QVariant> result = co_await ui::showAdaptiveSheet(context, std::move(builder), options);
  // No result is distinct from a result of 0, which is a waiver, so callers must test the optional
  // and not just its value.
  if (!result) co_return std::nullopt;
  co_return result->toLongLong();
}

}  // namespace qv::dues
