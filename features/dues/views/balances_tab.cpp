/*
 * Works out the season's dues figures from a ledger and shows them to a manager on narrow windows.
 * seasonDuesFigures is the one place where the sums and counts are made; the summary card and the
 * tab each call it on the same ledger. The tab stacks the card, the buttons, the upcoming dues and
 * the member rows in one widget and puts that into a scroll area, so everything moves together.
 * Nothing here refreshes the widgets from a ledger that changes later.
 */
#include "features/dues/views/balances_tab.h"

#include <QBoxLayout>
#include <QPainter>
#include <QScrollArea>

#include "core/formatting/money_format.h"
#include "core/theme/theme_access.h"
#include "core/ui/controls/pav_button.h"
#include "core/ui/display/figures.h"
#include "core/ui/layout/ruled_heading.h"
#include "core/ui/layout/transparent_scroll_area.h"
#include "features/dues/models/cents.h"
#include "features/dues/state/dues_texts.h"
#include "features/dues/views/member_rows.h"

namespace qv::dues {

namespace {

namespace ui = core::ui;
using core::formatCents;

constexpr double kSummaryRadius = 18;
constexpr int kComingUpLimit = 2;
// Empty space below the last row, inside the scrolled content.
constexpr int kBalancesBottomRoom = 96;

// `danger` is captured by value because the colour is picked later, when a theme is passed in,
// after this call has returned.
ui::PavStat* smallStat(const QString& value, const QString& label, bool danger = false) {
  return new ui::PavStat(value, {.label = label, .valueSize = 18, .valueColor = [danger](const core::AppTheme& theme) {
                                   return danger ? theme.pav.duesLate : theme.scheme.onSurface;
                                 }});
}

}  // namespace

// Collected and billed come from the whole ledger, the open, overdue and closed amounts from a sum
// over its members. For example, 7000 collected of 15000 billed gives a fraction of about 0.47.
SeasonDuesFigures seasonDuesFigures(const TeamLedger& ledger) {
  SeasonDuesFigures figures{.collected = ledgerPaidCents(ledger), .billed = ledgerBilledCents(ledger)};
  // A ledger with nothing billed gets 0 here, since 0.0 / 0.0 would give the progress bar a NaN.
  figures.fraction =
      figures.billed > 0 ? static_cast<double>(figures.collected) / static_cast<double>(figures.billed) : 0.0;
  for (const MemberBalance& member : ledger.members) {
    // The sums go through saturatingAddCents because plain signed addition past the range of
    // qint64 is undefined behaviour.
    figures.outstanding = saturatingAddCents(figures.outstanding, memberOwedCents(member));
    figures.overdue = saturatingAddCents(figures.overdue, memberOverdueCents(member));
    figures.unpaidOnClosed = saturatingAddCents(figures.unpaidOnClosed, memberUnpaidOnClosedCents(member));
    // Members without a share are listed but not counted as billed, or "Paid up" would read 1/3
    // instead of 1/2 with one such member beside two billed ones. A share of zero cents still
    // counts.
    if (member.shares.empty()) continue;
    ++figures.billedMembers;
    if (memberDuesStatus(member) == DuesStatus::paid) ++figures.paidUp;
  }
  // Counted separately from paidUp, so don't assume that the two add up to billedMembers.
  figures.owing = ledgerOwingCount(ledger);
  return figures;
}

SeasonDuesSummaryCard::SeasonDuesSummaryCard(const TeamLedger& ledger, QWidget* parent) : ThemeAware<QWidget>(parent) {
  setObjectName(QStringLiteral("season_dues_summary"));
  const SeasonDuesFigures figures = seasonDuesFigures(ledger);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(20, 18, 20, 18);
  column->setSpacing(12);
  column->addWidget(
      new ui::PavStat(formatCents(figures.collected), {.suffix = QStringLiteral("  of ") + formatCents(figures.billed),
                                                       .label = QStringLiteral("Collected this season"),
                                                       .valueSize = 30}));
  column->addWidget(new ui::PavProgressBar(
      figures.fraction, {.fillColor = [](const core::AppTheme& theme) { return theme.pav.duesPaid; }, .height = 4}));
  auto* stats = new QHBoxLayout;
  stats->setSpacing(16);
  stats->addWidget(smallStat(formatCents(figures.outstanding), QStringLiteral("Outstanding")), 1);
  // Turns to the late colour only above zero; "$0" overdue stays in the normal text colour.
  stats->addWidget(smallStat(formatCents(figures.overdue), QStringLiteral("Overdue"), figures.overdue > 0), 1);
  stats->addWidget(
      smallStat(QStringLiteral("%1/%2").arg(figures.paidUp).arg(figures.billedMembers), QStringLiteral("Paid up")), 1);
  column->addLayout(stats);
}

// Draws only an outline, as a new painter has no brush. The half pixel inset keeps the one pixel
// pen inside the widget, where its outer half would otherwise be clipped. The theme is read on
// each paint, so a repaint picks up a new one.
void SeasonDuesSummaryCard::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(core::pavThemeOf(this).rule, 1));
  painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kSummaryRadius, kSummaryRadius);
}

BalancesTab::BalancesTab(QWidget* tabBar, const TeamLedger& ledger, BalancesActions actions, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("balances_tab"));
  const SeasonDuesFigures figures = seasonDuesFigures(ledger);
  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(20, 16, 20, kBalancesBottomRoom);
  column->setSpacing(0);
  if (tabBar) column->addWidget(tabBar, 0, Qt::AlignLeft);
  column->addSpacing(18);
  column->addWidget(new SeasonDuesSummaryCard(ledger));
  column->addSpacing(14);

  auto* buttons = new QHBoxLayout;
  buttons->setSpacing(10);
  const bool owing = figures.owing > 0;
  // Unlike on the wide page, this button is there even when nobody owes: it then says "All paid
  // up" and gets an empty action and no icon. An empty `actions.remind` with members owing keeps
  // the "Remind" label but also leaves the button without an action.
  m_remind = new ui::PavButton(owing ? QStringLiteral("Remind %1").arg(figures.owing) : QStringLiteral("All paid up"),
                               owing ? actions.remind : std::function<void()>(),
                               {.key = QStringLiteral("remind_owing_button"),
                                .icon = owing ? QStringLiteral("notifications") : QString(),
                                .tier = ui::PavPillTier::outlined,
                                .height = 40});
  buttons->addWidget(m_remind, 1);
  buttons->addWidget(new ui::PavButton(QStringLiteral("Copy balances"), actions.copy,
                                       {.key = QStringLiteral("copy_balances_button"),
                                        .icon = QStringLiteral("content_copy"),
                                        .tier = ui::PavPillTier::outlined,
                                        .height = 40}),
                     1);
  column->addLayout(buttons);

  const std::vector<UpcomingDue> upcoming = upcomingDues(ledger, kComingUpLimit);
  // Without upcoming dues the heading and its spacing are left out too, and m_comingUp stays 0.
  if (!upcoming.empty()) {
    column->addSpacing(24);
    column->addWidget(new ui::PavSectionHeader(QStringLiteral("Coming up")));
    column->addSpacing(10);
    for (const UpcomingDue& due : upcoming) {
      column->addWidget(new ComingUpRow(due));
      ++m_comingUp;
    }
  }
  m_playersHeading = owing ? QStringLiteral("Players · %1 owe").arg(figures.owing) : QStringLiteral("Players");
  column->addSpacing(24);
  column->addWidget(new ui::PavSectionHeader(m_playersHeading));
  const auto open = actions.openMember;
  for (const MemberBalance& member : ledger.members) {
    std::function<void()> tap;
    // The callback and the member are copied into the closure, as a tap can come after the
    // constructor's references have ended. Without a callback `tap` stays empty; wrapping it
    // anyway would make a tap throw std::bad_function_call.
    if (open) tap = [open, member] { open(member); };
    auto* row = new MemberBalanceRow(member, std::move(tap));
    // Kept in the ledger's member order, for rows().
    m_rows.push_back(row);
    column->addWidget(row);
  }
  // Takes up spare height, so a short list stays at the top instead of spreading out.
  column->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(ui::makeVerticalScrollArea(content));
}

}  // namespace qv::dues
