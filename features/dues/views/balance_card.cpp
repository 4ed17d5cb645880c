/*
 * Shows one member's balance as a card with a large figure, a message and, when money is owed, a
 * button. All wording and the tone are worked out once from the row in balanceCardTexts, and the
 * constructor builds the child widgets from that result. Painting reads the same stored texts for
 * the tint and border, so figure, message and frame agree. The row is used only during
 * construction, so a changed balance needs a new card.
 */
#include "features/dues/views/balance_card.h"

#include <QBoxLayout>
#include <QPainter>
#include <QPainterPath>

#include "core/formatting/date_format.h"
#include "core/formatting/money_format.h"
#include "core/theme/theme_access.h"
#include "core/ui/base/styled_text.h"
#include "core/ui/controls/pav_button.h"
#include "core/ui/display/figures.h"
#include "core/ui/layout/themed_text.h"

namespace qv::dues {

namespace {

namespace ui = core::ui;
using core::formatCents;
using CardTone = BalanceCardTexts::Tone;

constexpr double kBalanceCardRadius = 18;

QString messageFor(const MemberBalance* row, qint64 owed, qint64 overdue) {
  // Must come first, since the later branches dereference the row.
  if (!row || row->shares.empty()) return QStringLiteral("Nothing has been asked of you this season.");
  if (owed == 0) {
    return QStringLiteral("You're paid up. ") + formatCents(memberPaidCents(*row)) +
           QStringLiteral(" paid this season.");
  }
  // Overdue money hides the next date, so the message names just the most pressing thing.
  if (overdue >= 1) return formatCents(overdue) + QStringLiteral(" is overdue.");
  const std::optional<ShareInstallment> next = nextDueInstallment(*row);
  if (!next || !next->installment.dueDate) return QStringLiteral("No due date set.");
  // Everything due that day, whichever requests it belongs to.
  return QStringLiteral("Next: %1 due %2.")
      .arg(formatCents(memberUnpaidDueOn(*row, *next->installment.dueDate)),
           core::formatWeekdayMonthDay(*next->installment.dueDate));
}

}  // namespace

// Accepts a null row, which counts as owing 0. The card then says "Paid up" in the paid-up tone,
// while the message explains that nothing was asked.
BalanceCardTexts balanceCardTexts(const MemberBalance* row) {
  const qint64 owed = row ? memberOwedCents(*row) : 0;
  const qint64 overdue = row ? memberOverdueCents(*row) : 0;
  BalanceCardTexts texts;
  texts.owes = owed >= 1;
  texts.value = texts.owes ? formatCents(owed) : QStringLiteral("Paid up");
  texts.label = texts.owes ? QStringLiteral("You owe") : QStringLiteral("Your balance");
  texts.message = messageFor(row, owed, overdue);
  // Overdue is tested first, so the normal tone means money is owed but none of it is late.
  texts.tone = overdue >= 1 ? CardTone::overdue : owed == 0 ? CardTone::paidUp : CardTone::normal;
  return texts;
}

BalanceCard::BalanceCard(const MemberBalance* row, std::function<void()> paid, QWidget* parent)
    : ThemeAware<QWidget>(parent), m_texts(balanceCardTexts(row)) {
  setObjectName(QStringLiteral("balance_card"));
  const CardTone tone = m_texts.tone;
  // The layout is installed on the card, which becomes the parent of the widgets added to it and
  // deletes them with itself.
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(22, 20, 22, 20);
  column->setSpacing(10);
  column->addWidget(new ui::PavStat(
      m_texts.value, {.label = m_texts.label, .valueSize = 34, .valueColor = [tone](const core::AppTheme& theme) {
                        return tone == CardTone::overdue  ? theme.pav.duesLate
                               : tone == CardTone::paidUp ? theme.pav.duesPaid
                                                          : theme.scheme.onSurface;
                      }}));
  auto* message = new ui::ThemedText(m_texts.message,
                                     [tone](const core::AppTheme& theme) {
                                       return theme.text.bodyMedium.withSize(13.5).withColor(
                                           tone == CardTone::overdue ? theme.pav.duesLate : theme.pav.muted);
                                     },
                                     {.alignment = Qt::AlignLeft | Qt::AlignTop, .maxLines = 0, .elide = false});
  column->addWidget(message);
  // An empty callback counts as false, so a caller can leave the button out by passing none. The
  // test has to precede the move below.
  if (m_texts.owes && paid) {
    m_paid = new ui::PavButton(QStringLiteral("I paid"), std::move(paid),
                               {.key = QStringLiteral("i_paid_button"), .icon = QStringLiteral("check"), .height = 40});
    column->addSpacing(4);
    column->addWidget(m_paid, 0, Qt::AlignLeft);
  }
  setMaximumWidth(520);
}

void BalanceCard::paintEvent(QPaintEvent*) {
  const core::AppTheme& theme = core::themeOf(this);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath shape;
  // The half-pixel inset keeps the 1-pixel outline, which is centred on the path, inside the
  // widget's edges.
  shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kBalanceCardRadius, kBalanceCardRadius);
  if (!m_texts.owes) painter.fillPath(shape, ui::withOpacity(theme.pav.duesPaid, 0.05));
  const QColor border = m_texts.tone == CardTone::overdue ? ui::withOpacity(theme.pav.duesLate, 0.4) : theme.pav.rule;
  painter.setPen(QPen(border, 1));
  // No brush is set, so this draws just the outline and leaves the tint beneath it visible.
  painter.drawPath(shape);
}

}  // namespace qv::dues
