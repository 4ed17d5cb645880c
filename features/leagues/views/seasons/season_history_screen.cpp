/*
 * Lists a league's seasons, as a table on wide windows and as two-line rows on narrow ones, each
 * opening that season's standings. The constructor only builds the frame and an empty column;
 * render clears and refills that column from the seasons, league and teams it watches. resizeEvent
 * compares the width with the layout render last drew for, and either rebuilds or just moves the
 * margins. Both layouts take their champion wording from seasonChampionText and their tap from
 * openSeason.
 */
#include "features/leagues/views/seasons/season_history_screen.h"

#include <QHBoxLayout>
#include <QResizeEvent>
#include <QVBoxLayout>

#include "core/theme/theme_access.h"
#include "core/ui/base/layout_clearing.h"
#include "core/ui/controls/pav_button.h"
#include "core/ui/display/empty_state_card.h"
#include "core/ui/display/pav_spinner.h"
#include "core/ui/display/pav_table.h"
#include "core/ui/display/sortable_header_row.h"
#include "core/ui/layout/pav_hairline.h"
#include "core/ui/layout/pav_hover_row.h"
#include "core/ui/layout/themed_text.h"
#include "core/ui/layout/transparent_scroll_area.h"
#include "features/leagues/models/org_season.h"
#include "features/leagues/state/league_providers.h"
#include "features/leagues/views/league_view_parts.h"
#include "features/teams/models/team.h"
#include "platform/router/router.h"
#include "platform/router/router_view.h"

namespace qv::leagues {

namespace {

namespace ui = core::ui;

constexpr int kHistoryMaxWidth = 800;
// Shared by the header and each table row so that their cells line up. The four entries match the
// four header texts and the four cells of a row; a new column needs all three changed together.
const std::vector<std::optional<double>> kColumns{std::nullopt, 90.0, 160.0, 110.0};

// A function of the theme, not a fixed colour, so the champion text takes its shade from the theme
// it is drawn with.
QColor secondaryColor(const core::AppTheme& theme) { return theme.pav.faint; }

}  // namespace

// Being current wins over a champion name. The narrow texts must make sense after a team count, as
// in "8 teams · won by Otters", while the wide ones stand under a CHAMPION heading and need only
// the name or a dash.
QString seasonChampionText(bool current, const QString& championName, bool wide) {
  if (current) return wide ? QStringLiteral("- in progress") : QStringLiteral("in progress");
  if (!championName.isEmpty()) return wide ? championName : QStringLiteral("won by ") + championName;
  return wide ? QStringLiteral("-") : QStringLiteral("complete");
}

SeasonHistoryScreen::SeasonHistoryScreen(QString orgId, bool embedded, QWidget* parent)
    : ConsumerWidget(parent), m_orgId(std::move(orgId)), m_embedded(embedded) {
  setObjectName(QStringLiteral("season_history_screen"));
  auto* column = new QWidget;
  // render owns the content of this layout; the app bar and scroll area around it are built once
  // and survive each rebuild.
  m_list = new QVBoxLayout(column);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(leagueSectionFrame(
      m_embedded,
      leagueAppBar(leagueText(QStringLiteral("SEASON HISTORY"), {.size = 13, .weight = 700, .mono = true}), {},
                   [this] { popLeaguePage(this); }),
      ui::makeVerticalScrollArea(column)));
}

void SeasonHistoryScreen::resizeEvent(QResizeEvent* event) {
  ConsumerWidget::resizeEvent(event);
  // When the layout changes, render sets the margins itself, so nothing is left to do here.
  // Otherwise m_wide still matches the width and can be used below.
  if ((width() >= core::kWideLayoutMinWidth) != m_wide) return rebuildNow();
  // Same layout, new width: only the centring margins follow it.
  const int side = centredColumnSide(width(), m_wide, kHistoryMaxWidth);
  m_list->setContentsMargins(side, 16, side, 40);
}

// For a page that holds one message and nothing else: the stretch keeps the card at the top, and
// callers return at once so that no rows follow it.
void SeasonHistoryScreen::showCard(const QString& title, const QString& body) {
  m_list->addWidget(new ui::EmptyStateCard(title, body));
  m_list->addStretch(1);
}

void SeasonHistoryScreen::openSeason(const OrgSeason& season, bool current) {
  platform::router::Router* router = platform::router::routerOf(this);
  if (!router || !season.id) return;
  platform::router::QueryParameters query;
  // The current season is opened without an id, so its route names only the league; a past one
  // adds its seasonId to the query.
  if (!current) query.append({QStringLiteral("seasonId"), *season.id});
  router->pushNamed(QStringLiteral("org-standings"), {{QStringLiteral("orgId"), m_orgId}}, query);
}

void SeasonHistoryScreen::render() {
  // Set before anything is built, as the margins, header, champion wording and rows below depend
  // on it and resizeEvent compares against it.
  m_wide = width() >= core::kWideLayoutMinWidth;
  core::ui::clearLayout(m_list);
  const int side = centredColumnSide(width(), m_wide, kHistoryMaxWidth);
  m_list->setContentsMargins(side, 16, side, 40);
  m_list->setSpacing(0);

  const auto seasons = watch(orgSeasonsProvider(m_orgId));
  // Tested ahead of the value, so a failed reload shows the message even if older seasons are
  // still held.
  if (seasons.hasError()) {
    return showCard(QStringLiteral("Season history didn't load."),
                    QStringLiteral("Check your connection and try again."));
  }
  if (!seasons.value()) return m_list->addWidget(new ui::PavSpinner, 0, Qt::AlignCenter);
  if (seasons.value()->empty()) {
    return showCard(QStringLiteral("No seasons yet."),
                    QStringLiteral("Starting a season gives standings something to track."));
  }
  const auto league = watch(organizationProvider(m_orgId));
  const bool archived = league.value() && league.value()->status == OrgStatus::archived;
  // Until the league has loaded there is no current id, so each season is drawn as a past one and
  // the league doesn't count as archived.
  const std::optional<QString> currentId = league.value() ? league.value()->currentSeasonId : std::nullopt;
  const auto teams = watch(orgTeamsProvider(m_orgId));
  // Gives an empty name when there is no champion, the teams haven't loaded, or the champion is no
  // longer among them. seasonChampionText then falls back to "-" or "complete" for a past season.
  const auto teamName = [&](const std::optional<QString>& id) {
    if (!id || !teams.value()) return QString();
    for (const teams::Team& team : *teams.value()) {
      if (team.id == id) return team.name;
    }
    return QString();
  };

  auto* heading = new QWidget;
  auto* headingRow = new QHBoxLayout(heading);
  headingRow->setContentsMargins(0, 0, 0, 0);
  headingRow->addWidget(leagueText(QStringLiteral("Season history"), {.size = 22, .weight = 700}), 1);
  // An archived league gets no button, in line with NewLeagueSeasonScreen, where canStart refuses
  // one.
  if (!archived) {
    headingRow->addWidget(
        new ui::PavButton(m_wide ? QStringLiteral("Start a new season") : QStringLiteral("New season"),
                          [this] { pushLeagueRoute(this, QStringLiteral("org-new-season"), m_orgId); },
                          {.key = QStringLiteral("season_history_new_season"),
                           .icon = QStringLiteral("autorenew"),
                           .tier = ui::PavPillTier::outlined,
                           .height = 40,
                           .fontSize = 13}));
  }
  m_list->addWidget(heading);
  m_list->addSpacing(18);
  if (m_wide) m_list->addWidget(new ui::SortableHeaderRow({"SEASON", "TEAMS", "CHAMPION", ""}, kColumns, {}));

  for (const OrgSeason& season : *seasons.value()) {
    // The first test matters: two empty optionals compare equal, so without it a season lacking an
    // id would count as current in a league that has no current season.
    const bool current = season.id && season.id == currentId;
    const QString champion = seasonChampionText(current, teamName(season.championTeamId), m_wide);
    // Copies the season, because the tap comes after render has returned and its loop reference is
    // gone.
    const auto open = [this, season, current] { openSeason(season, current); };
    // The narrow layout shows this text for the current season only; past ones get a chevron there
    // instead.
    const QString eyebrow = current ? QStringLiteral("CURRENT") : QStringLiteral("VIEW STANDINGS");
    const ui::ThemeColor eyebrowColor = current ? ui::ThemeColor(accentColor) : ui::ThemeColor(mutedColor);
    QWidget* row = nullptr;
    if (m_wide) {
      row = new ui::PavTable(kColumns,
                             {leagueText(season.name, {.size = 14, .weight = 600}),
                              leagueText(QString::number(season.teamIds.size()), {.size = 12, .mono = true}),
                              leagueText(champion, {.size = 13, .color = secondaryColor}),
                              leagueText(eyebrow, {.size = 9.5, .color = eyebrowColor, .mono = true})},
                             {.action = open});
    } else {
      auto* content = new QWidget;
      auto* line = new QHBoxLayout(content);
      line->setContentsMargins(0, 12, 0, 12);
      auto* names = new QVBoxLayout;
      names->setSpacing(2);
      names->addWidget(leagueText(season.name, {.size = 14.5, .weight = 600}));
      names->addWidget(leagueText(QString::number(season.teamIds.size()) + QStringLiteral(" teams · ") + champion,
                                  {.size = 12.5, .color = mutedColor}));
      line->addLayout(names, 1);
      if (current) {
        line->addWidget(leagueText(eyebrow, {.size = 10.5, .color = accentColor, .mono = true}));
      } else {
        line->addWidget(new ui::ThemedIcon(QStringLiteral("chevron_right"), 20, mutedColor));
      }
      // The hover row and its rule are wrapped in one widget, so both layouts end up with a single
      // row to name, tag and add below.
      auto* box = new QWidget;
      auto* stack = new QVBoxLayout(box);
      stack->setContentsMargins(0, 0, 0, 0);
      stack->setSpacing(0);
      stack->addWidget(new ui::PavHoverRow(content, open));
      stack->addWidget(new ui::PavHairline);
      row = box;
    }
    row->setObjectName(QStringLiteral("season_history_row"));
    // A season without an id is tagged with an empty string, and openSeason does nothing when its
    // row is tapped.
    row->setProperty("seasonId", season.id.value_or(QString()));
    m_list->addWidget(row);
  }
  m_list->addStretch(1);
}

}  // namespace qv::leagues
