#include "core/ui/sheets/confirm_sheet.h"

#include <QBoxLayout>

#include "core/theme/theme_access.h"
#include "core/ui/base/styled_text.h"
#include "core/ui/controls/pav_text_button.h"
#include "core/ui/fields/pav_text_field.h"
#include "core/ui/layout/themed_text.h"
#include "core/ui/sheets/adaptive_sheet.h"
#include "core/ui/sheets/sheet_frames.h"
#include "core/ui/sheets/sheet_host.h"

namespace qv::core::ui {
namespace {

QColor eyebrowColor(PavConfirmTier tier, const AppTheme& theme) {
  return tier == PavConfirmTier::neutral ? theme.pav.faint : theme.pav.attendanceOut;
}

}  // namespace

QString defaultConfirmEyebrow(PavConfirmTier tier) {
  switch (tier) {
    case PavConfirmTier::neutral:
      return QStringLiteral("NEUTRAL");
    case PavConfirmTier::destructive:
      return QStringLiteral("DESTRUCTIVE");
    case PavConfirmTier::typeToConfirm:
      break;
  }
  return QStringLiteral("TYPE TO CONFIRM");
}

ConfirmSheet::ConfirmSheet(ConfirmSheetOptions options, bool wide, QWidget* parent)
    : QWidget(parent), options_(std::move(options)), wide_(wide) {
  const PavConfirmTier tier = options_.tier;
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto* eyebrow = new ThemedText(options_.eyebrow.value_or(defaultConfirmEyebrow(tier)), [tier](const AppTheme& theme) {
    return eyebrowTextStyle(theme.pav, 10, {.color = eyebrowColor(tier, theme)});
  });
  column->addWidget(eyebrow);
  column->addSpacing(14);
  column->addWidget(new ThemedText(
      options_.title, [](const AppTheme& theme) { return theme.text.headlineSmall.withSize(21); }, {.maxLines = 0}));
  column->addSpacing(14);
  auto* body = new ThemedText(
      options_.body,
      [](const AppTheme& theme) {
        TextStyle style = theme.text.bodyMedium.withSize(14).withColor(theme.pav.muted);
        style.height = 1.6;
        return style;
      },
      {.alignment = Qt::AlignLeft | Qt::AlignTop, .maxLines = 0});
  column->addWidget(body);

  if (tier == PavConfirmTier::typeToConfirm) {
    column->addSpacing(18);
    typing_ = new PavTextField(options_.typingLabel.value_or(QStringLiteral("Type to confirm")),
                               {.key = QStringLiteral("confirm_sheet_typing_field"),
                                .hint = options_.textToType.value_or(QString()),
                                .autofocus = wide_,
                                .maxLength = 100});
    column->addWidget(typing_);
    connect(typing_, &PavTextField::textChanged, this, [this] { confirm_->setEnabledForTaps(confirmAllowed()); });
  }
  column->addSpacing(20);

  const double height = wide_ ? 40 : 50;
  confirm_ = new ConfirmSheetButton(options_.confirmLabel, [this] { confirm(); },
                                    {.tier = tier, .enabled = confirmAllowed(), .fullWidth = !wide_, .height = height});
  confirm_->setObjectName(QStringLiteral("confirm_sheet_confirm_button"));
  auto* cancel = new PavTextButton(options_.cancelLabel, [this] { closeNearestSheet(this, QVariant(false)); },
                                   {.key = QStringLiteral("confirm_sheet_cancel_button"), .height = height,
                                    .fontSize = wide_ ? 13.0 : 15.0, .fullWidth = !wide_});
  cancel_ = cancel;
  if (wide_) {
    auto* row = new QHBoxLayout;
    row->setSpacing(0);
    row->addStretch();
    row->addWidget(cancel);
    row->addSpacing(10);
    row->addWidget(confirm_);
    column->addLayout(row);
  } else {
    column->addWidget(confirm_);
    column->addSpacing(4);
    column->addWidget(cancel);
  }
}

bool ConfirmSheet::confirmAllowed() const {
  if (closing_) return false;
  if (options_.tier != PavConfirmTier::typeToConfirm) return true;
  // Exact: same characters and case, nothing trimmed.
  return typing_ && typing_->text() == options_.textToType.value_or(QString());
}

void ConfirmSheet::confirm() {
  if (closing_ || !confirmAllowed()) return;
  closing_ = true;
  confirm_->setEnabledForTaps(false);
  closeNearestSheet(this, QVariant(true));
}

platform::async::Task<bool> showConfirmSheet(QWidget* context, ConfirmSheetOptions options) {
  const bool wide = isWideLayout(context);
  auto* sheet = new ConfirmSheet(std::move(options), wide);
  QWidget* frame = wide ? static_cast<QWidget*>(new ConfirmDialogFrame(sheet))
                        : static_cast<QWidget*>(new ConfirmBottomSheetFrame(sheet));
  // Built before the co_await, which would destroy an argument temporary twice.
  SheetPresentation presentation;
  presentation.placement = wide ? SheetPlacement::centered : SheetPlacement::bottom;
  presentation.barrier = kSheetBarrierColor;
  presentation.dragDownToDismiss = !wide;
  presentation.accessibleName = QStringLiteral("Dismiss");
  const std::optional<QVariant> result = co_await presentSheet(context, frame, std::move(presentation));
  co_return result && result->toBool();
}

}  // namespace qv::core::ui
