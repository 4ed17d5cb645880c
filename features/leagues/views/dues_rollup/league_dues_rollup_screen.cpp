#include "features/leagues/views/dues_rollup/league_dues_rollup_screen.h"

#include <QHBoxLayout>
#include <QResizeEvent>
#include <QVBoxLayout>

#include "core/formatting/money_format.h"
#include "core/theme/theme_access.h"
#include "core/ui/avatars/initials_avatar.h"
#include "core/ui/base/layout_clearing.h"
#include "core/ui/display/async_value_view.h"
#include "core/ui/display/empty_state_card.h"
#include "core/ui/display/figures.h"
#include "core/ui/display/pav_table.h"
#include "core/ui/display/sortable_header_row.h"
#include "core/ui/layout/ruled_heading.h"
#include "core/ui/layout/themed_text.h"
#include "core/ui/layout/transparent_scroll_area.h"
#include "features/leagues/state/league_providers.h"
#include "features/leagues/state/league_summary_providers.h"
#include "features/leagues/views/league_view_parts.h"

namespace qv::leagues {

namespace {

namespace ui = core::ui;

const std::vector<std::optional<double>> kRollupColumns{std::nullopt, 160.0, 160.0, 100.0};

ui::ThemeColor statusColor(const OrgTeamPaymentSummary& row) {
  return row.outstandingCents != 0 ? ui::ThemeColor(dangerColor) : ui::ThemeColor(paidColor);
}

QWidget* teamCell(const OrgTeamPaymentSummary& row, double avatar) {
  auto* cell = new QWidget;
  auto* layout = new QHBoxLayout(cell);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(10);
  layout->addWidget(
      new ui::InitialsAvatar(row.team.name, {.size = avatar, .photoUrl = row.team.photoUrl.value_or(QString())}));
  layout->addWidget(leagueText(row.team.name, {.size = 14, .weight = 600}), 1);
  return cell;
}

QWidget* wideRow(const OrgTeamPaymentSummary& row) {
  std::vector<QWidget*> cells{teamCell(row, 28), leagueText(core::formatCents(row.collectedCents)),
                              leagueText(core::formatCents(row.outstandingCents)),
                              leagueText(rollupStatusText(row), {.size = 11, .color = statusColor(row), .mono = true})};
  auto* table = new ui::PavTable(kRollupColumns, std::move(cells));
  table->setObjectName(QStringLiteral("rollup_row"));
  return table;
}

QWidget* narrowRow(const OrgTeamPaymentSummary& row) {
  QWidget* view = leagueCardRow(
      new ui::InitialsAvatar(row.team.name, {.size = 36, .photoUrl = row.team.photoUrl.value_or(QString())}),
      leagueText(row.team.name, {.size = 14.5, .weight = 600}),
      leagueText(rollupShareText(row), {.size = 12.5, .color = mutedColor}),
      leagueText(rollupStatusText(row), {.size = 11, .color = statusColor(row), .mono = true}));
  view->setObjectName(QStringLiteral("rollup_row"));
  return view;
}

QWidget* totalsView(const RollupTotals& totals, bool wide) {
  auto* row = new QWidget;
  row->setObjectName(QStringLiteral("rollup_totals"));
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(wide ? 16 : 12);
  auto* collected =
      new ui::PavStat(core::formatCents(totals.collected),
                      {.label = QStringLiteral("collected, all teams"), .valueColor = ui::ThemeColor(paidColor)});
  collected->setObjectName(QStringLiteral("rollup_collected"));
  ui::PavStat::Options owing{.label = outstandingLabel(totals.owingTeams)};
  if (totals.outstanding >= 1) owing.valueColor = ui::ThemeColor(dangerColor);
  auto* outstanding = new ui::PavStat(core::formatCents(totals.outstanding), owing);
  outstanding->setObjectName(QStringLiteral("rollup_outstanding"));
  for (ui::PavStat* stat : {collected, outstanding}) {
    // On wide screens each figure sits in its own box; narrow, the two share the width.
    layout->addWidget(wide ? leagueTintedBox(stat, 12, 16) : stat, 1);
  }
  if (wide) layout->addStretch(1);
  return row;
}

}  // namespace

RollupTotals rollupTotalsOf(const std::vector<OrgTeamPaymentSummary>& rows) {
  RollupTotals totals;
  for (const OrgTeamPaymentSummary& row : rows) {
    totals.collected += row.collectedCents;
    totals.outstanding += row.outstandingCents;
    if (row.outstandingCents != 0) ++totals.owingTeams;
  }
  return totals;
}

QString outstandingLabel(int owingTeams) {
  return QStringLiteral("outstanding, ") + QString::number(owingTeams) +
         (owingTeams == 1 ? QStringLiteral(" team") : QStringLiteral(" teams"));
}

QString rollupStatusText(const OrgTeamPaymentSummary& row) {
  return row.outstandingCents != 0 ? core::formatCents(row.outstandingCents) + QStringLiteral(" DUE")
                                   : QStringLiteral("PAID");
}

QString rollupShareText(const OrgTeamPaymentSummary& row) {
  return core::formatCents(row.collectedCents) + QStringLiteral(" of ") +
         core::formatCents(row.collectedCents + row.outstandingCents);
}

LeagueDuesRollupScreen::LeagueDuesRollupScreen(QString orgId, bool embedded, QWidget* parent)
    : ConsumerWidget(parent),
      m_orgId(std::move(orgId)),
      m_embedded(embedded),
      m_body(new ui::AsyncValueView<std::vector<OrgTeamPaymentSummary>>(
          platform::state::AsyncValue<std::vector<OrgTeamPaymentSummary>>::loading(),
          [this](const std::vector<OrgTeamPaymentSummary>& rows) { return content(rows); },
          {.errorTitle = QStringLiteral("Payments didn't load.")})) {
  setObjectName(QStringLiteral("league_dues_rollup"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  m_barTitle = new QWidget;
  new QHBoxLayout(m_barTitle);
  m_barTitle->layout()->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(
      leagueSectionFrame(m_embedded, leagueAppBar(m_barTitle, {}, [this] { popLeaguePage(this); }), m_body));
}

void LeagueDuesRollupScreen::render() {
  const bool wide = width() >= core::kWideLayoutMinWidth;
  const bool crossed = wide != m_wide;
  m_wide = wide;
  if (!m_embedded) {
    const auto league = watch(organizationProvider(m_orgId));
    const std::optional<QString> name = league.value() ? std::optional(league.value()->name) : std::nullopt;
    if (crossed || name != m_leagueName || m_barTitle->layout()->count() == 0) {
      m_leagueName = name;
      core::ui::clearLayout(m_barTitle->layout());
      auto* row = static_cast<QHBoxLayout*>(m_barTitle->layout());
      if (wide) {
        row->addWidget(
            leagueText(name.value_or(QStringLiteral("League")), {.size = 16, .weight = 600, .color = mutedColor}));
        row->addWidget(leagueText(QStringLiteral("›"), {.size = 16, .color = mutedColor}));
      }
      row->addWidget(leagueText(QStringLiteral("Payments"), {.size = 16, .weight = 700}));
      row->addStretch(1);
    }
  }
  const auto rows = watch(orgPaymentsRollupProvider(m_orgId));
  if (crossed && rows.value() && m_shown == *rows.value()) m_shown.reset();
  if (rows.value() && m_shown == *rows.value() && !rows.isLoading()) return;
  if (rows.value()) m_shown = *rows.value();
  m_body->setValue(rows);
}

void LeagueDuesRollupScreen::resizeEvent(QResizeEvent* event) {
  ConsumerWidget::resizeEvent(event);
  if ((width() >= core::kWideLayoutMinWidth) != m_wide) rebuildNow();
}

QWidget* LeagueDuesRollupScreen::content(const std::vector<OrgTeamPaymentSummary>& rows) {
  if (rows.empty()) {
    return new ui::EmptyStateCard(QStringLiteral("No teams linked yet."),
                                  QStringLiteral("Payments roll up here once a team is linked."));
  }
  auto* column = new QWidget;
  auto* layout = new QVBoxLayout(column);
  layout->setContentsMargins(m_wide ? 32 : 20, m_wide ? 26 : 12, m_wide ? 32 : 20, 40);
  layout->setSpacing(0);
  layout->addWidget(totalsView(rollupTotalsOf(rows), m_wide));
  layout->addSpacing(22);
  if (m_wide) {
    layout->addWidget(new ui::SortableHeaderRow({"TEAM", "COLLECTED", "OUTSTANDING", "STATUS"}, kRollupColumns, {}));
  } else {
    layout->addWidget(new ui::PavSectionHeader(QStringLiteral("By team")));
  }
  for (const OrgTeamPaymentSummary& row : rows) layout->addWidget(m_wide ? wideRow(row) : narrowRow(row));
  layout->addStretch(1);
  return ui::makeVerticalScrollArea(column);
}

}  // namespace qv::leagues
