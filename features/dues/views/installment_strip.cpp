/*
 * Shows how far each installment of a share is paid, as a row of small cells. InstallmentStrip
 * makes one cell per installment, and each cell calls installmentCellLook once, in its
 * constructor, to reduce amounts, due date and the given time to a tone, a fraction and two texts.
 * Sizing and painting then use only that look and the theme. A cell therefore does not turn
 * overdue as time passes; it takes a new strip with a later time.
 */
#include "features/dues/views/installment_strip.h"

#include <QHBoxLayout>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "core/formatting/date_format.h"
#include "core/formatting/money_format.h"
#include "core/theme/theme_access.h"
#include "core/ui/base/styled_text.h"

namespace qv::dues {

namespace {

namespace ui = core::ui;
using CellTone = InstallmentCellLook::Tone;

// sizeHint() and paintEvent() both add up these heights and gaps, so a change to the vertical
// layout must be made in both.
constexpr double kBarHeight = 5;
constexpr double kLabelGap = 6;
constexpr double kAmountGap = 2;
constexpr int kStripGap = 6;
constexpr ui::TextLayoutOptions kTwoLines{.alignment = Qt::AlignLeft | Qt::AlignTop, .maxLines = 2, .elide = true};

core::TextStyle labelStyle(const core::AppTheme& theme, CellTone tone) {
  const QColor color = tone == CellTone::overdue ? theme.pav.duesLate
                       : tone == CellTone::paid  ? theme.pav.faint
                                                 : theme.pav.muted;
  return core::eyebrowTextStyle(theme.pav, 9.5, {.color = color, .spacingFactor = 0.08});
}

core::TextStyle amountStyle(const core::AppTheme& theme, CellTone tone) {
  return core::monoTextStyle(theme.pav, 11.5,
                             {.color = tone == CellTone::paid ? theme.pav.faint : theme.scheme.onSurface});
}

}  // namespace

// Both bounds are strict: of 3000 cents, 1 and 2999 are partly paid, 0 and 3000 are not. An
// installment of 0 cents cannot be partly paid.
bool isPartlyPaid(const InstallmentShare& installment) {
  return installment.appliedCents > 0 && installment.appliedCents < installment.amountCents;
}

InstallmentCellLook installmentCellLook(const InstallmentShare& installment, const core::DateTime& now) {
  InstallmentCellLook look;
  const bool paid = installment.appliedCents >= installment.amountCents;
  // Paid is tested before overdue, so an installment paid in full stays paid after its due date.
  // One of 0 cents counts as paid as well, since 0 >= 0.
  look.tone = paid ? CellTone::paid : isInstallmentOverdue(installment, now) ? CellTone::overdue : CellTone::open;
  // An amount of 0 must not reach the division and counts as full. The clamp keeps the bar within
  // the cell when more than the amount was applied.
  look.fraction =
      installment.amountCents <= 0
          ? 1.0
          : std::clamp(static_cast<double>(installment.appliedCents) / static_cast<double>(installment.amountCents),
                       0.0, 1.0);
  look.label = installment.dueDate ? core::formatMonthDayUpper(*installment.dueDate) : QStringLiteral("ANYTIME");
  // With 1000 of 3000 cents applied this reads "$20 left"; untouched and fully paid installments
  // both show "$30", and the tone tells them apart.
  look.amount = isPartlyPaid(installment) ? core::formatCents(installment.unpaidCents()) + QStringLiteral(" left")
                                          : core::formatCents(installment.amountCents);
  return look;
}

InstallmentCell::InstallmentCell(const InstallmentShare& installment, const core::DateTime& now, QWidget* parent)
    : ThemeAware<QWidget>(parent), m_look(installmentCellLook(installment, now)) {
  setAccessibleName(m_look.label + QLatin1Char(' ') + m_look.amount);
  // Ignoring the width hint lets the layout alone set the width, so a long text cannot make one
  // cell wider than the others. The height stays at the hint.
  setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
}

QSize InstallmentCell::sizeHint() const {
  const core::AppTheme& theme = core::themeOf(this);
  const double height = kBarHeight + kLabelGap + labelStyle(theme, m_look.tone).lineHeight() + kAmountGap +
                        amountStyle(theme, m_look.tone).lineHeight();
  // Rounded up, because a fraction cut off here would be missing under the amount.
  return QSize(60, static_cast<int>(std::ceil(height)));
}

// A minimum width of 0 lets the cells shrink below the 60 of the size hint in a narrow window.
QSize InstallmentCell::minimumSizeHint() const { return QSize(0, sizeHint().height()); }

void InstallmentCell::paintEvent(QPaintEvent*) {
  const core::AppTheme& theme = core::themeOf(this);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QColor fill = m_look.tone == CellTone::paid      ? theme.pav.duesPaid
                      : m_look.tone == CellTone::overdue ? theme.pav.duesLate
                                                         : theme.pav.duesDue;
  const QColor track = m_look.tone == CellTone::overdue ? ui::withOpacity(theme.pav.duesLate, 0.22)
                                                        : ui::withOpacity(theme.pav.muted, 0.12);
  const QRectF bar(0, 0, width(), kBarHeight);
  painter.setPen(Qt::NoPen);
  painter.setBrush(track);
  painter.drawRoundedRect(bar, kBarHeight / 2, kBarHeight / 2);
  // Without this test the minimum width below would draw a dot for an installment with nothing
  // applied.
  if (m_look.fraction > 0) {
    painter.setBrush(fill);
    // The fill is at least as wide as it is high, so its rounded ends keep their shape: 1% of a 60
    // wide cell would be 0.6 and is drawn as 5.
    painter.drawRoundedRect(QRectF(0, 0, std::max(kBarHeight, width() * m_look.fraction), kBarHeight), kBarHeight / 2,
                            kBarHeight / 2);
  }
  const core::TextStyle label = labelStyle(theme, m_look.tone);
  const double labelTop = kBarHeight + kLabelGap;
  ui::paintText(painter, QRectF(0, labelTop, width(), label.lineHeight() * 2), label, m_look.label, kTwoLines);
  const double amountTop = labelTop + label.lineHeight() + kAmountGap;
  ui::paintText(painter, QRectF(0, amountTop, width(), height() - amountTop), amountStyle(theme, m_look.tone),
                m_look.amount, kTwoLines);
}

InstallmentStrip::InstallmentStrip(const std::vector<InstallmentShare>& installments, const core::DateTime& now,
                                   QWidget* parent)
    : QWidget(parent) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(kStripGap);
  for (const InstallmentShare& installment : installments) {
    auto* cell = new InstallmentCell(installment, now);
    m_cells.push_back(cell);
    // The same stretch for each cell gives them equal widths.
    row->addWidget(cell, 1);
  }
}

}  // namespace qv::dues
