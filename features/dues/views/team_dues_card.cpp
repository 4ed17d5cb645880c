/*
 * Turns a season's ledger, or one player's balance, into the wording and paid fraction of a dues
 * card, then builds and paints the card from them. The two text functions do the sums and
 * formatting without touching a widget, so they can be checked alone. The ledger constructor runs
 * the first of them and hands the result to the constructor that lays out the children. Texts and
 * callback are set once at construction and the labels are not refreshed later, so changed figures
 * need a new card. The callback serves both the button and a click on the card itself.
 */
#include "features/dues/views/team_dues_card.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include "core/formatting/money_format.h"
#include "core/theme/theme_access.h"
#include "core/ui/controls/pav_button.h"
#include "core/ui/display/figures.h"
#include "core/ui/layout/pav_eyebrow.h"
#include "features/dues/models/cents.h"
#include "features/dues/views/keyed_text.h"

namespace qv::dues {

namespace {

using core::formatCents;

constexpr double kRadius = 14;

}  // namespace

DuesCardTexts duesCardTexts(const TeamLedger& ledger) {
  int members = 0;
  int paidUp = 0;
  qint64 owed = 0;
  qint64 overdue = 0;
  for (const MemberBalance& member : ledger.members) {
    // Sums go through `saturatingAddCents` instead of a plain +, because overflow of a signed
    // qint64 is undefined behaviour.
    owed = saturatingAddCents(owed, memberOwedCents(member));
    overdue = saturatingAddCents(overdue, memberOverdueCents(member));
    // Members without a share count on neither side of the paid-up figure: three paid players and
    // a coach with no share read "3/3", not "3/4".
    if (member.shares.empty()) continue;
    ++members;
    if (memberDuesStatus(member) == DuesStatus::paid) ++paidUp;
  }
  const qint64 paid = ledgerPaidCents(ledger);
  const qint64 billed = ledgerBilledCents(ledger);
  // The eyebrow is not set here, so it keeps the team wording from the struct's default. Both
  // amounts become doubles before dividing, as 5000 / 12000 in integers would be 0 and leave the
  // bar empty.
  DuesCardTexts texts{.paidUp = QStringLiteral("%1/%2").arg(paidUp).arg(members),
                      .paid = formatCents(paid),
                      .billed = QStringLiteral(" / ") + formatCents(billed),
                      .fraction = billed > 0 ? static_cast<double>(paid) / static_cast<double>(billed) : 0.0};
  // The wording hangs on the number of members owing, and the overdue part is added only from one
  // cent up, so "$0 overdue" is not shown.
  const int owing = ledgerOwingCount(ledger);
  if (owing == 0) {
    texts.status = QStringLiteral("Everyone is paid up");
  } else {
    texts.status = QStringLiteral("%1 owe %2").arg(owing).arg(formatCents(owed));
    if (overdue >= 1) texts.status += QStringLiteral(" · ") + formatCents(overdue) + QStringLiteral(" overdue");
  }
  return texts;
}

// A null row reads as zero everywhere and ends as "You're paid up" with "$0 / $0". `paidUp` stays
// empty, which makes the card leave that label out.
DuesCardTexts ownDuesCardTexts(const MemberBalance* row) {
  const qint64 paid = row ? memberPaidCents(*row) : 0;
  const qint64 billed = row ? memberBilledCents(*row) : 0;
  const qint64 owed = row ? memberOwedCents(*row) : 0;
  const qint64 overdue = row ? memberOverdueCents(*row) : 0;
  DuesCardTexts texts{.eyebrow = QStringLiteral("YOUR DUES · THIS SEASON"),
                      .paid = formatCents(paid),
                      .billed = QStringLiteral(" / ") + formatCents(billed),
                      .fraction = billed > 0 ? static_cast<double>(paid) / static_cast<double>(billed) : 0.0};
  if (owed >= 1) {
    texts.status = QStringLiteral("You owe ") + formatCents(owed);
    if (overdue >= 1) texts.status += QStringLiteral(" · ") + formatCents(overdue) + QStringLiteral(" overdue");
  } else {
    texts.status = QStringLiteral("You're paid up");
  }
  return texts;
}

TeamDuesCard::TeamDuesCard(const TeamLedger& ledger, std::function<void()> review, QWidget* parent)
    : TeamDuesCard(duesCardTexts(ledger), std::move(review), parent) {}

// Both arguments are moved into members first, so the body must read `m_texts` and `m_onReview`;
// the parameters may be empty by then.
TeamDuesCard::TeamDuesCard(DuesCardTexts texts, std::function<void()> review, QWidget* parent)
    : ThemeAware<QWidget>(parent), m_texts(std::move(texts)), m_onReview(std::move(review)) {
  const auto muted = [](const core::AppTheme& theme) { return theme.text.bodySmall.withColor(theme.pav.muted); };
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(18, 16, 18, 16);
  column->setSpacing(10);

  auto* header = new QHBoxLayout;
  header->setSpacing(8);
  auto* eyebrow =
      new core::ui::PavEyebrow({{m_texts.eyebrow, [](const core::AppTheme& theme) { return theme.pav.muted; }}});
  eyebrow->setObjectName(QStringLiteral("eyebrow"));
  // Ignoring the eyebrow's width hint lets it shrink on a narrow card instead of forcing the card
  // wider; with stretch 1 it takes the room the count leaves.
  eyebrow->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  header->addWidget(eyebrow, 1);
  if (!m_texts.paidUp.isEmpty()) {
    header->addWidget(keyedText(m_texts.paidUp, "paidUp", [](const core::AppTheme& theme) {
      return theme.pav.monoLabel.withColor(theme.scheme.onSurface);
    }));
  }
  column->addLayout(header);

  auto* amounts = new QHBoxLayout;
  // No spacing, because the gap between the amounts is the leading space in " / $240".
  amounts->setSpacing(0);
  amounts->addWidget(
      keyedText(m_texts.paid, "paid",
                [](const core::AppTheme& theme) { return theme.text.headlineSmall.withColor(theme.scheme.onSurface); }),
      0, Qt::AlignBaseline);
  amounts->addWidget(keyedText(m_texts.billed, "billed", muted), 1, Qt::AlignBaseline);
  column->addLayout(amounts);

  m_bar = new core::ui::PavProgressBar(m_texts.fraction);
  column->addWidget(m_bar);
  column->addWidget(keyedText(m_texts.status, "status", muted));

  // An empty std::function tests false: the card then has no button, `m_review` stays null and the
  // cursor gives no hint of a click.
  if (m_onReview) {
    m_review = new core::ui::PavButton(
        QStringLiteral("Review"), m_onReview,
        {.key = QStringLiteral("review"), .tier = core::ui::PavPillTier::outlined, .height = 40, .fullWidth = true});
    column->addWidget(m_review);
    setCursor(Qt::PointingHandCursor);
  }
  setAccessibleName(QStringLiteral("Dues: ") + m_texts.status);
}

void TeamDuesCard::paintEvent(QPaintEvent*) {
  const core::AppTheme& theme = core::themeOf(this);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(theme.pav.rule, 1));
  painter.setBrush(theme.scheme.surfaceContainerLow);
  // A 1 px pen is centred on its path, so the half-pixel inset keeps the whole border inside the
  // widget: at 360 wide it runs from 0.5 to 359.5.
  painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);
}

void TeamDuesCard::mouseReleaseEvent(QMouseEvent* event) {
  // Acting on release and checking the position lets someone cancel by dragging off the card
  // before letting go.
  if (m_onReview && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
    m_onReview();
    return;
  }
  ThemeAware<QWidget>::mouseReleaseEvent(event);
}

}  // namespace qv::dues
