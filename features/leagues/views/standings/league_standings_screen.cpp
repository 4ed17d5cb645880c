#include "features/leagues/views/standings/league_standings_screen.h"

#include <QHBoxLayout>
#include <QResizeEvent>
#include <QVBoxLayout>

#include "core/theme/theme_access.h"
#include "core/ui/avatars/initials_avatar.h"
#include "core/ui/display/empty_state_card.h"
#include "core/ui/display/pav_spinner.h"
#include "core/ui/display/pav_table.h"
#include "core/ui/display/sortable_header_row.h"
#include "core/ui/layout/themed_text.h"
#include "core/ui/layout/transparent_scroll_area.h"
#include "features/leagues/state/league_providers.h"
#include "features/leagues/views/league_section_switcher.h"
#include "features/leagues/views/league_view_parts.h"
#include "features/leagues/views/schedule/league_schedule_screen.h"

namespace qv::leagues {

namespace {

namespace ui = core::ui;

const std::vector<std::optional<double>> kStandingColumns{std::nullopt, 56.0, 56.0, 56.0, 64.0, 64.0};

ui::ThemeColor differenceColor(int difference) {
  if (difference > 0) return paidColor;
  if (difference < 0) return dangerColor;
  return {};
}

QWidget* standingRow(int rank, const StandingRow& row, const teams::Team* team) {
  auto* cell = new QWidget;
  auto* layout = new QHBoxLayout(cell);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(10);
  layout->addWidget(leagueText(QString::number(rank), {.size = 12, .color = mutedColor, .mono = true}));
  ui::InitialsAvatarOptions avatar{.size = 28};
  if (team) {
    const QColor color(team->jersey.accentHex);
    avatar.background = color.isValid() ? color : QColor(Qt::black);
    avatar.photoUrl = team->photoUrl.value_or(QString());
  }
  layout->addWidget(new ui::InitialsAvatar(row.name, avatar));
  layout->addWidget(leagueText(row.name, {.size = 14, .weight = 600}), 1);
  std::vector<QWidget*> cells{
      cell,
      leagueText(QString::number(row.wins)),
      leagueText(QString::number(row.losses)),
      leagueText(QString::number(row.ties)),
      leagueText(QString::number(row.points()), {.weight = 700}),
      leagueText(goalDifferenceText(row.goalDifference()), {.color = differenceColor(row.goalDifference())})};
  auto* table = new ui::PavTable(kStandingColumns, std::move(cells));
  table->setObjectName(QStringLiteral("standing_row"));
  return table;
}

}  // namespace

LeagueStandingsScreen::LeagueStandingsScreen(QString orgId, bool embedded, std::optional<QString> seasonId,
                                             QWidget* parent)
    : ConsumerWidget(parent), m_orgId(std::move(orgId)), m_embedded(embedded), m_seasonId(std::move(seasonId)) {
  setObjectName(QStringLiteral("league_standings_screen"));
  auto* column = new QWidget;
  m_list = new QVBoxLayout(column);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(leagueSectionFrame(
      m_embedded,
      leagueAppBar(leagueText(QStringLiteral("STANDINGS"), {.size = 13, .weight = 700, .mono = true}), {},
                   [this] { popLeaguePage(this); }),
      ui::makeVerticalScrollArea(column)));
}

void LeagueStandingsScreen::resizeEvent(QResizeEvent* event) {
  ConsumerWidget::resizeEvent(event);
  if ((width() >= core::kWideLayoutMinWidth) != m_wide) rebuildNow();
}

void LeagueStandingsScreen::showCard(const QString& title, const QString& body) {
  m_list->addWidget(new ui::EmptyStateCard(title, body));
}

void LeagueStandingsScreen::render() {
  m_wide = width() >= core::kWideLayoutMinWidth;
  while (QLayoutItem* item = m_list->takeAt(0)) {
    delete item->widget();
    delete item;
  }
  m_shown.clear();
  m_list->setContentsMargins(m_wide ? 32 : 20, 16, m_wide ? 32 : 20, 40);
  m_list->setSpacing(0);
  const QString failedTitle = QStringLiteral("Standings didn't load.");
  const QString failedBody = QStringLiteral("Check your connection and try again.");

  // The chosen season: the one named, else the current one.
  const auto current = watch(currentOrgSeasonProvider(m_orgId));
  std::optional<OrgSeason> chosen;
  if (m_seasonId) {
    const auto seasons = watch(orgSeasonsProvider(m_orgId));
    if (seasons.hasError()) return showCard(failedTitle, failedBody);
    if (!seasons.value()) return m_list->addWidget(new ui::PavSpinner, 0, Qt::AlignCenter);
    for (const OrgSeason& season : *seasons.value()) {
      if (season.id == m_seasonId) chosen = season;
    }
  } else {
    if (current.hasError()) return showCard(failedTitle, failedBody);
    if (!current.value()) return m_list->addWidget(new ui::PavSpinner, 0, Qt::AlignCenter);
    chosen = *current.value();
  }
  if (!chosen || !chosen->id) {
    if (m_seasonId) {
      return showCard(QStringLiteral("That season isn't available."),
                      QStringLiteral("It may have been removed from the league."));
    }
    return showCard(QStringLiteral("No season yet."), QStringLiteral("Start a season to track standings."));
  }
  const bool isCurrent = current.value() && *current.value() && (*current.value())->id == chosen->id;
  const auto games = watch(orgGamesProvider(m_orgId, *chosen->id));
  const auto teams = watch(orgTeamsProvider(m_orgId));
  if (games.hasError() || teams.hasError()) return showCard(failedTitle, failedBody);
  if (!games.value() || !teams.value()) return m_list->addWidget(new ui::PavSpinner, 0, Qt::AlignCenter);

  std::vector<std::pair<QString, QString>> names;
  for (const teams::Team& team : *teams.value()) {
    if (team.id && (isCurrent || chosen->teamIds.contains(*team.id))) names.emplace_back(*team.id, team.name);
  }
  m_shown = computeStandings(*games.value(), names);

  auto* toolbar = new QHBoxLayout;
  auto* titles = new QVBoxLayout;
  titles->setSpacing(2);
  titles->addWidget(leagueText(QStringLiteral("Standings"), {.size = 22, .weight = 700}));
  if (m_seasonId)
    titles->addWidget(leagueText(chosen->name.toUpper(), {.size = 10.5, .color = mutedColor, .mono = true}));
  toolbar->addLayout(titles, 1);
  if (isCurrent) {
    toolbar->addWidget(scheduleStandingsToggle(true, [this](bool) {
      showLeagueSection(this, m_embedded, LeagueSection::schedule, QStringLiteral("league-schedule"), m_orgId);
    }));
  }
  m_list->addLayout(toolbar);
  m_list->addSpacing(18);
  if (m_shown.empty()) {
    showCard(QStringLiteral("No results recorded yet."),
             QStringLiteral("Standings fill in as an org admin records final scores."));
    m_list->addStretch(1);
    return;
  }
  m_list->addWidget(new ui::SortableHeaderRow({"TEAM", "W", "L", "T", "PTS", "GD"}, kStandingColumns, {}));
  for (size_t i = 0; i < m_shown.size(); ++i) {
    const teams::Team* team = nullptr;
    for (const teams::Team& candidate : *teams.value()) {
      if (candidate.id == m_shown[i].teamId) team = &candidate;
    }
    m_list->addWidget(standingRow(int(i) + 1, m_shown[i], team));
  }
  m_list->addStretch(1);
}

}  // namespace qv::leagues
