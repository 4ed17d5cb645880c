/*
 * Asks a yes-or-no question in a sheet and gives the answer as a bool. showConfirmSheet builds the
 * content and both forms, then waits for presentSheet. The content closes its own sheet with true
 * from confirm() or false from the cancel button, and a dismissal without a value also counts as
 * false. One check, confirmAllowed(), decides both how the confirm button looks and whether a tap
 * is accepted.
 */
#include "core/ui/sheets/confirm_sheet.h"

#include <QBoxLayout>

#include "core/theme/theme_access.h"
#include "core/ui/base/styled_text.h"
#include "core/ui/controls/pav_text_button.h"
#include "core/ui/fields/pav_text_field.h"
#include "core/ui/layout/themed_text.h"
#include "core/ui/sheets/adaptive_sheet.h"
#include "core/ui/sheets/sheet_actions.h"
#include "core/ui/sheets/sheet_frames.h"
#include "core/ui/sheets/sheet_host.h"

namespace qv::core::ui {
namespace {

// Both tiers above neutral share one colour, as they do on the confirm button.
QColor eyebrowColor(PavConfirmTier tier, const AppTheme& theme) {
  return tier == PavConfirmTier::neutral ? theme.pav.faint : theme.pav.attendanceOut;
}

}  // namespace

QString defaultConfirmEyebrow(PavConfirmTier tier) {
  switch (tier) {
    case PavConfirmTier::neutral: return QStringLiteral("NEUTRAL");
    case PavConfirmTier::destructive: return QStringLiteral("DESTRUCTIVE");
    // Leaves the switch for the return below, so a value outside the enum also gets a text.
    case PavConfirmTier::typeToConfirm: break;
  }
  return QStringLiteral("TYPE TO CONFIRM");
}

ConfirmSheet::ConfirmSheet(ConfirmSheetOptions options, bool wide, QWidget* parent)
    : QWidget(parent), m_options(std::move(options)) {
  const PavConfirmTier tier = m_options.tier;
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto* eyebrow = new ThemedText(
      m_options.eyebrow.value_or(defaultConfirmEyebrow(tier)),
      [tier](const AppTheme& theme) { return eyebrowTextStyle(theme.pav, 10, {.color = eyebrowColor(tier, theme)}); });
  column->addWidget(eyebrow);
  column->addSpacing(14);
  column->addWidget(new ThemedText(
      m_options.title, [](const AppTheme& theme) { return theme.text.headlineSmall.withSize(21); }, {.maxLines = 0}));
  column->addSpacing(14);
  auto* body = new ThemedText(m_options.body,
                              [](const AppTheme& theme) {
                                TextStyle style = theme.text.bodyMedium.withSize(14).withColor(theme.pav.muted);
                                style.height = 1.6;
                                return style;
                              },
                              {.alignment = Qt::AlignLeft | Qt::AlignTop, .maxLines = 0});
  column->addWidget(body);

  if (tier == PavConfirmTier::typeToConfirm) {
    column->addSpacing(18);
    m_typing = new PavTextField(m_options.typingLabel.value_or(QStringLiteral("Type to confirm")),
                                {.key = QStringLiteral("confirm_sheet_typing_field"),
                                 .hint = m_options.textToType.value_or(QString()),
                                 .autofocus = wide,
                                 .maxLength = 100,
                                 .labelStyle = [](const AppTheme& theme) {
                                   return eyebrowTextStyle(theme.pav, 10.5, {.color = theme.pav.faint});
                                 }});
    column->addWidget(m_typing);
    // m_confirm is read when the text changes, not when the signal is connected: it is still null
    // here, and each makeButtons call replaces it.
    connect(m_typing, &PavTextField::textChanged, this, [this] { m_confirm->setEnabledForTaps(confirmAllowed()); });
  }
  column->addSpacing(20);
  // The inner wide is the width the buttons are being made for and hides the constructor's, which
  // is only the first one.
  column->addWidget(new SheetActions([this](bool wide) { return makeButtons(wide); }, wide));
}

// Each form's own height and type size.
SheetActionButtons ConfirmSheet::makeButtons(bool wide) {
  // Every call makes new buttons and repoints m_confirm and m_cancel. The enabled state is worked
  // out afresh, so text already typed still counts.
  const PavConfirmTier tier = m_options.tier;
  // The confirm button picks its type size from this height: 50 gives 15 and 40 gives 13, matching
  // the sizes set for cancel below.
  const double height = wide ? 40 : 50;
  m_confirm = new ConfirmSheetButton(m_options.confirmLabel, [this] { confirm(); },
                                     {.tier = tier, .enabled = confirmAllowed(), .fullWidth = !wide, .height = height});
  m_confirm->setObjectName(QStringLiteral("confirm_sheet_confirm_button"));
  m_cancel = new PavTextButton(m_options.cancelLabel, [this] { closeNearestSheet(this, QVariant(false)); },
                               {.key = QStringLiteral("confirm_sheet_cancel_button"),
                                .height = height,
                                .fontSize = wide ? 13.0 : 15.0,
                                .fullWidth = !wide});
  return {.cancel = m_cancel, .confirm = m_confirm};
}

bool ConfirmSheet::confirmAllowed() const {
  // Keeps buttons that are made while the sheet is closing disabled as well.
  if (m_closing) return false;
  if (m_options.tier != PavConfirmTier::typeToConfirm) return true;
  // Exact: same characters and case, nothing trimmed.
  return m_typing && m_typing->text() == m_options.textToType.value_or(QString());
}

void ConfirmSheet::confirm() {
  if (m_closing || !confirmAllowed()) return;
  // Set before closing starts, so a second tap or a text change in the meantime cannot confirm
  // again.
  m_closing = true;
  m_confirm->setEnabledForTaps(false);
  closeNearestSheet(this, QVariant(true));
}

namespace {

// Called once for each width; the dragging is left to the bottom form, and the frame differs too.
SheetForm confirmForm(bool wide) {
  SheetForm form;
  form.presentation.placement = wide ? SheetPlacement::centered : SheetPlacement::bottom;
  form.presentation.barrier = kSheetBarrierColor;
  form.presentation.dragDownToDismiss = !wide;
  form.presentation.accessibleName = QStringLiteral("Dismiss");
  form.frame = [wide](QWidget* body) -> QWidget* {
    if (wide) return new ConfirmDialogFrame(body);
    return new ConfirmBottomSheetFrame(body);
  };
  return form;
}

}  // namespace

platform::async::Task<bool> showConfirmSheet(QWidget* context, ConfirmSheetOptions options) {
  // The width is measured once, for the first set of buttons; presentSheet gets both forms.
  auto* sheet = new ConfirmSheet(std::move(options), isWideLayout(context));
  // Built before the co_await, which would destroy an argument temporary twice.
  SheetForms forms{.wide = confirmForm(true), .narrow = confirmForm(false)};
  const std::optional<QVariant> result = co_await presentSheet(context, sheet, std::move(forms));
  // No result means a dismissal and gives false; otherwise the bool passed to closeNearestSheet
  // comes back.
  co_return result && result->toBool();
}

}  // namespace qv::core::ui
