/*
 * Shows a team's seasons as rows that lead to the season's own page. render() watches the season
 * list and the current season's id, and hands the list to an async view, which calls back into
 * content() to build the rows. content() also reads m_currentId and m_wide, so both have to be set
 * before the view gets its value. A tap on a row goes through open() to the router.
 */
#include "features/teams/views/seasons/season_history_screen.h"

#include <QResizeEvent>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/theme/theme_access.h"
#include "core/ui/display/async_value_view.h"
#include "core/ui/display/empty_state_card.h"
#include "core/ui/layout/pav_hairline.h"
#include "core/ui/layout/transparent_scroll_area.h"
#include "features/accounts/views/settings_frame/titled_page.h"
#include "features/teams/state/team_providers.h"
#include "features/teams/views/routing/page_router.h"
#include "features/teams/views/seasons/season_rows.h"
#include "platform/router/router.h"

namespace qv::teams {

namespace ui = core::ui;

SeasonHistoryScreen::SeasonHistoryScreen(QString teamId, QWidget* parent)
    : ConsumerWidget(parent),
      m_teamId(std::move(teamId)),
      m_seasons(new ui::AsyncValueView<std::vector<Season>>(
          platform::state::AsyncValue<std::vector<Season>>::loading(),
          [this](const std::vector<Season>& seasons) { return content(seasons); })) {
  setObjectName(QStringLiteral("season_history_screen"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(new accounts::TitledPage(QStringLiteral("Season history"), m_seasons));
}

// Searches the widget tree at each call, so the list is empty while the view shows something other
// than rows.
QList<SeasonRow*> SeasonHistoryScreen::rows() const { return m_seasons->findChildren<SeasonRow*>(); }

void SeasonHistoryScreen::render() {
  const auto seasons = watch(seasonsProvider(m_teamId));
  const auto current = watch(currentSeasonIdProvider(m_teamId));
  // The provider's value is itself optional: no value yet and a team without a running season both
  // end as nullopt, and then no row is marked.
  m_currentId = current.value() ? *current.value() : std::nullopt;
  // The rows are built again only when what they show changed.
  const std::pair<std::optional<QString>, bool> key{m_currentId, m_wide};
  // The season list alone can't tell that the marked row or the layout changed, so both are part
  // of the key. m_shownKey starts empty, which lets the first render through.
  if (m_shownKey == key && m_shownSeasons == seasons) return;
  m_shownKey = key;
  m_shownSeasons = seasons;
  m_seasons->setValue(seasons);
}

void SeasonHistoryScreen::resizeEvent(QResizeEvent* event) {
  ConsumerWidget::resizeEvent(event);
  const bool wide = core::isWideLayout(this);
  // Rebuilds when the layout class flips, not at each pixel of a drag; the new m_wide then makes
  // the key in render() differ.
  if (wide == m_wide) return;
  m_wide = wide;
  rebuildNow();
}

QWidget* SeasonHistoryScreen::content(const std::vector<Season>& seasons) {
  if (seasons.empty()) {
    return new ui::EmptyStateCard(QStringLiteral("No seasons yet"),
                                  QStringLiteral("Start a season from Team settings to begin building history."));
  }
  std::vector<QWidget*> rows;
  for (const Season& season : seasons) {
    const QString id = season.id.value_or(QString());
    // Two empty optionals compare equal, so without the first test a season lacking an id would be
    // marked whenever no season is running. The callback holds its own copy of the id because it
    // outlives the loop.
    rows.push_back(new SeasonRow(season, season.id && season.id == m_currentId, [this, id] { open(id); }));
  }
  auto* list = new QWidget;
  auto* column = new QVBoxLayout(list);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(new ui::PavDividedColumn(rows));
  column->addStretch(1);
  return ui::makeVerticalScrollArea(seasonPageColumn(list, m_wide));
}

void SeasonHistoryScreen::open(const QString& seasonId) {
  // Without a router around this widget a tap does nothing.
  if (platform::router::Router* router = pageRouter(this)) {
    router->pushNamed(QStringLiteral("season-detail"),
                      {{QStringLiteral("teamId"), m_teamId}, {QStringLiteral("seasonId"), seasonId}});
  }
}

platform::router::PageBuilder seasonHistoryPage() {
  return [](const platform::router::RouteState& state) {
    return platform::router::Page{
        .widget = std::make_unique<SeasonHistoryScreen>(state.pathParameter(QStringLiteral("teamId")))};
  };
}

}  // namespace qv::teams
