/*
 * Shows recorded payments and amounts as single lines. PaymentEntryRow puts the meta text from
 * paymentEntryMeta() under an optional title and adds a remove button only when given an action.
 * DuesLegendRow pairs a label with an amount whose colour depends on whether it is zero. Both fix
 * their texts at construction and leave colours to functions of the theme.
 */
#include "features/dues/views/payment_entry_row.h"

#include <QBoxLayout>
#include <QStringList>

#include "core/formatting/date_format.h"
#include "core/formatting/money_format.h"
#include "core/theme/theme_access.h"
#include "core/ui/controls/pav_icon_button.h"
#include "core/ui/layout/themed_text.h"
#include "features/dues/models/dues_enums.h"

namespace qv::dues {

namespace {

namespace ui = core::ui;

constexpr ui::TextLayoutOptions kEntryLines{.alignment = Qt::AlignLeft | Qt::AlignTop, .maxLines = 2, .elide = true};

}  // namespace

// Missing parts are left out before joining, so no stray separator appears: with neither method
// nor recorder the result is just the day. Capitals are applied to the joined text, which covers
// the method label and the recorder's name as well.
QString paymentEntryMeta(const PaymentEntry& entry, const std::optional<QString>& recorder) {
  QStringList parts{core::formatMonthDay(entry.paidAt)};
  if (entry.method) parts << paymentMethodLabel(*entry.method);
  if (recorder) parts << QStringLiteral("BY ") + *recorder;
  return parts.join(QStringLiteral(" · ")).toUpper();
}

PaymentEntryRow::PaymentEntryRow(const PaymentEntry& entry, const std::optional<QString>& title,
                                 const std::optional<QString>& recorder, std::function<void()> remove, QWidget* parent)
    : QWidget(parent), m_meta(paymentEntryMeta(entry, recorder)) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 6, 0, 6);
  row->setSpacing(10);
  row->addWidget(new ui::ThemedIcon(QStringLiteral("check_circle"), 15,
                                    [](const core::AppTheme& theme) { return theme.pav.duesPaid; }),
                 0, Qt::AlignTop);
  auto* column = new QVBoxLayout;
  column->setSpacing(2);
  // Without a title the meta line stands alone beside the check.
  if (title) {
    column->addWidget(new ui::ThemedText(
        *title, [](const core::AppTheme& theme) { return theme.text.bodyMedium.withSize(13); }, kEntryLines));
  }
  column->addWidget(new ui::ThemedText(
      m_meta,
      [](const core::AppTheme& theme) {
        return core::eyebrowTextStyle(theme.pav, 9.5, {.color = theme.pav.faint, .spacingFactor = 0.08});
      },
      kEntryLines));
  row->addLayout(column, 1);
  row->addWidget(new ui::ThemedText(core::formatCents(entry.amountCents), [](const core::AppTheme& theme) {
    return core::monoTextStyle(theme.pav, 13, {.color = theme.scheme.onSurface});
  }));
  // The function is tested before it is moved into the button. When it is empty m_remove stays
  // null, so callers of removeButton() must check for that.
  if (remove) {
    // The layout's own spacing of 10 still applies before the button, so a spacer of 4 - 10 = -6
    // narrows the gap to 4.
    row->addSpacing(4 - row->spacing());
    m_remove = new ui::PavIconButton(QStringLiteral("close"), std::move(remove),
                                     {.size = 24, .iconSize = 16, .tooltip = QStringLiteral("Remove payment")});
    row->addWidget(m_remove);
  }
}

DuesLegendRow::DuesLegendRow(const QString& label, qint64 amountCents, ui::ThemeColor color, QWidget* parent)
    : QWidget(parent), m_amountCents(amountCents), m_color(std::move(color)) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 8);
  row->setSpacing(8);
  row->addWidget(new ui::ThemedText(label,
                                    [](const core::AppTheme& theme) {
                                      return theme.text.bodyMedium.withSize(13).withColor(theme.pav.muted);
                                    }),
                 1);
  // Local copies let the colour function hold the values themselves rather than a pointer to this
  // row.
  const qint64 amount = m_amountCents;
  const ui::ThemeColor shown = m_color;
  row->addWidget(new ui::ThemedText(core::formatCents(amount), [amount, shown](const core::AppTheme& theme) {
    return core::monoTextStyle(theme.pav, 13, {.color = amount == 0 ? theme.pav.faint : shown(theme)});
  }));
}

// Repeats the rule given to the amount's text in the constructor, so a change to one must be made
// in the other. An amount of 0 is faint; 1 cent already takes the row's colour.
QColor DuesLegendRow::amountColor() const {
  const core::AppTheme& theme = core::themeOf(this);
  return m_amountCents == 0 ? theme.pav.faint : m_color(theme);
}

}  // namespace qv::dues
