/*
 * Lays out a manager's balances for wide windows: a header with its actions above the member
 * table, and a side panel with the season's money grouped by state. Both widgets take their
 * numbers from seasonDuesFigures, so the page, the panel and the narrow tab agree for the same
 * ledger. They are filled once in their constructors from the ledger passed in. The panel gathers
 * its sections and its own values in one pass before its base class is constructed, because the
 * base takes the finished sections.
 */
#include "features/dues/views/balances_page.h"

#include <QBoxLayout>

#include "core/formatting/money_format.h"
#include "core/theme/theme_access.h"
#include "core/ui/controls/pav_button.h"
#include "core/ui/display/figures.h"
#include "core/ui/layout/pav_eyebrow.h"
#include "core/ui/layout/pav_groups.h"
#include "core/ui/layout/pav_page_header.h"
#include "core/ui/layout/themed_text.h"
#include "features/dues/state/dues_texts.h"
#include "features/dues/views/balances_table.h"
#include "features/dues/views/member_rows.h"
#include "features/dues/views/payment_entry_row.h"

namespace qv::dues {

namespace {

namespace ui = core::ui;
using core::formatCents;

constexpr int kPanelComingUpLimit = 3;
// Used for the tab bar and the table alike, so that their left edges line up.
constexpr int kBalancesPageSide = 32;

// Each segment after the season carries its own leading separator, and the season carries a
// trailing one, so leaving out a part never leaves a stray dot. With 5000 outstanding and 3000
// overdue the parts read "$50 outstanding" and " · $30 overdue". Only the overdue and paid-up
// parts bring a colour.
std::vector<ui::EyebrowSegment> balancesEyebrowSegments(const SeasonDuesFigures& figures,
                                                        const std::optional<QString>& seasonName) {
  std::vector<ui::EyebrowSegment> segments;
  if (seasonName) segments.push_back({*seasonName + QStringLiteral(" · "), std::nullopt});
  segments.push_back({formatCents(figures.outstanding) + QStringLiteral(" outstanding"), std::nullopt});
  if (figures.overdue > 0) {
    segments.push_back({QStringLiteral(" · ") + formatCents(figures.overdue) + QStringLiteral(" overdue"),
                        [](const core::AppTheme& theme) { return theme.pav.duesLate; }});
  }
  // Tests the number of members who owe, not the outstanding sum, the same count that decides
  // whether the page offers the remind button.
  if (figures.owing == 0) {
    segments.push_back(
        {QStringLiteral(" · everyone is paid up"), [](const core::AppTheme& theme) { return theme.pav.duesPaid; }});
  }
  return segments;
}

ui::ThemeColor balancesPaidColour() {
  return [](const core::AppTheme& theme) { return theme.pav.duesPaid; };
}

ui::ThemedText* balancesMutedLine(const QString& text) {
  return new ui::ThemedText(
      text, [](const core::AppTheme& theme) { return theme.text.bodySmall.withSize(13).withColor(theme.pav.muted); });
}

}  // namespace

// Joins the very segments the page's eyebrow is given, so the plain text can't drift from what is
// shown.
QString balancesEyebrowText(const SeasonDuesFigures& figures, const std::optional<QString>& seasonName) {
  QString text;
  for (const ui::EyebrowSegment& segment : balancesEyebrowSegments(figures, seasonName)) text += segment.text;
  return text;
}

BalancesPage::BalancesPage(QWidget* tabBar, const TeamLedger& ledger, const std::optional<QString>& seasonName,
                           BalancesActions actions, std::function<void()> newRequest, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("balances_page"));
  const SeasonDuesFigures figures = seasonDuesFigures(ledger);
  m_eyebrow = new ui::PavEyebrow(balancesEyebrowSegments(figures, seasonName));
  std::vector<QWidget*> headerActions{new ui::PavButton(QStringLiteral("Copy balances"), actions.copy,
                                                        {.key = QStringLiteral("copy_balances_button"),
                                                         .icon = QStringLiteral("content_copy"),
                                                         .tier = ui::PavPillTier::outlined})};
  // With nobody owing the button is left out and m_remind keeps its null, so callers of
  // remindButton() must check it. An empty `actions.remind` does not hide the button; only the
  // count does.
  if (figures.owing >= 1) {
    m_remind = new ui::PavButton(QStringLiteral("Remind %1 who owe").arg(figures.owing), actions.remind,
                                 {.key = QStringLiteral("remind_owing_button"),
                                  .icon = QStringLiteral("notifications"),
                                  .tier = ui::PavPillTier::outlined});
    headerActions.push_back(m_remind);
  }
  headerActions.push_back(new ui::PavButton(
      QStringLiteral("New request"), std::move(newRequest),
      {.key = QStringLiteral("new_request_button"), .icon = QStringLiteral("add"), .tier = ui::PavPillTier::inverse}));
  const auto open = actions.openMember;
  m_table = new BalancesTable(ledger.members, open);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  // The tab bar is optional. Without one the header starts at the top of the page.
  if (tabBar) {
    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(kBalancesPageSide, 20, kBalancesPageSide, 0);
    bar->addWidget(tabBar, 0, Qt::AlignLeft);
    column->addLayout(bar);
  }
  column->addWidget(new ui::PavPageHeader(QStringLiteral("Balances"), m_eyebrow, std::move(headerActions)));
  // The column itself has no margins, so the table gets its side room from a layout of its own.
  auto* table = new QVBoxLayout;
  table->setContentsMargins(kBalancesPageSide, 0, kBalancesPageSide, 0);
  table->addWidget(m_table);
  // The stretch of 1 hands the table the height that the tab bar and header leave over.
  column->addLayout(table, 1);
}

// What one pass over the ledger yields: the widgets for the base class, and the legend and count
// that the panel keeps for itself.
struct BalancesSidePanel::Parts {
  std::vector<QWidget*> sections;
  QStringList legend;
  int comingUp = 0;
};

// Delegates so that partsOf runs once and its result can feed both the base class and the members.
BalancesSidePanel::BalancesSidePanel(const TeamLedger& ledger, QWidget* parent)
    : BalancesSidePanel(partsOf(ledger), parent) {}

// Static because it runs before the panel exists. The widgets it creates have no parent yet and
// are handed on through `sections`.
BalancesSidePanel::Parts BalancesSidePanel::partsOf(const TeamLedger& ledger) {
  const SeasonDuesFigures figures = seasonDuesFigures(ledger);
  Parts parts;
  auto* collected = new ui::PavStat(formatCents(figures.collected),
                                    {.suffix = QStringLiteral("  of ") + formatCents(figures.billed)});
  auto* bar = new ui::PavProgressBar(figures.fraction, {.fillColor = balancesPaidColour(), .height = 5});
  // Both numbers leave out members without any share, so two billed members and one never billed
  // can read "1 of 2 paid up".
  auto* paidUp = balancesMutedLine(QStringLiteral("%1 of %2 paid up").arg(figures.paidUp).arg(figures.billedMembers));

  std::vector<QWidget*> outstanding;
  // Adds the label and its row together, which keeps legend() in the order of the rows shown.
  const auto legendRow = [&](const QString& label, qint64 cents, ui::ThemeColor color) {
    parts.legend << label;
    outstanding.push_back(new DuesLegendRow(label, cents, std::move(color)));
  };
  legendRow(QStringLiteral("Overdue"), figures.overdue, [](const core::AppTheme& theme) { return theme.pav.duesLate; });
  // Overdue money is part of the outstanding sum, so it is taken off here: 5000 outstanding with
  // 3000 overdue leaves 2000 not due yet.
  legendRow(QStringLiteral("Not due yet"), figures.outstanding - figures.overdue,
            [](const core::AppTheme& theme) { return theme.pav.duesDue; });
  // Money left on closed requests is not in the outstanding sum, so it gets a row of its own, and
  // only when there is some.
  if (figures.unpaidOnClosed > 0) {
    legendRow(QStringLiteral("Unpaid on closed requests"), figures.unpaidOnClosed,
              [](const core::AppTheme& theme) { return theme.pav.duesNotSent; });
  }

  std::vector<QWidget*> comingUp;
  for (const UpcomingDue& due : upcomingDues(ledger, kPanelComingUpLimit)) comingUp.push_back(new ComingUpRow(due));
  // Counted before the placeholder line goes in, so an empty schedule reports 0 although the group
  // shows one line.
  parts.comingUp = int(comingUp.size());
  if (comingUp.empty()) comingUp.push_back(balancesMutedLine(QStringLiteral("Nothing else scheduled.")));
  parts.sections = {new ui::PavTitledGroup(QStringLiteral("Collected"), {collected, bar, paidUp}),
                    new ui::PavTitledGroup(QStringLiteral("Outstanding"), std::move(outstanding)),
                    new ui::PavTitledGroup(QStringLiteral("Coming up"), std::move(comingUp))};
  return parts;
}

// The base class is initialised first and takes only `sections`. The legend and the count are
// still intact when the members read them afterwards.
BalancesSidePanel::BalancesSidePanel(Parts parts, QWidget* parent)
    : PavSidePanel(std::move(parts.sections), parent), m_legend(std::move(parts.legend)), m_comingUp(parts.comingUp) {
  setObjectName(QStringLiteral("balances_side_panel"));
}

}  // namespace qv::dues
