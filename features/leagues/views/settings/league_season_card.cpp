/*
 * Builds the season block of the league settings: the season's name and state, a short
 * explanation, and rows that push the pages for a new season and for past ones. All of it is
 * settled in the constructor, and the rows just navigate; nothing here starts or ends a season.
 */
#include "features/leagues/views/settings/league_season_card.h"

#include <QVBoxLayout>

#include "core/theme/app_theme.h"
#include "core/theme/theme_access.h"
#include "core/ui/layout/pav_list_row.h"
#include "core/ui/layout/ruled_heading.h"
#include "core/ui/layout/themed_text.h"
#include "features/leagues/views/league_view_parts.h"

namespace qv::leagues {

namespace ui = core::ui;

LeagueSeasonCard::LeagueSeasonCard(QString orgId, std::optional<QString> seasonName, int seasons, bool archived,
                                   QWidget* parent)
    : QWidget(parent), m_orgId(std::move(orgId)) {
  setObjectName(QStringLiteral("league_season_card"));
  // The presence of a name is the sole sign of a running season: "Spring" shows as "Spring" and
  // "RUNNING" in the accent colour, none as "No season running" and "DORMANT" in the muted one. A
  // name that is present but empty still counts as running.
  const bool running = seasonName.has_value();
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);
  column->addWidget(new ui::PavSectionHeader(QStringLiteral("Season")));
  column->addWidget(
      leagueText(seasonName.value_or(QStringLiteral("No season running")), {.size = 19, .weight = 600, .maxLines = 2}));
  column->addWidget(leagueText(
      running ? QStringLiteral("RUNNING") : QStringLiteral("DORMANT"),
      {.size = 11, .color = running ? ui::ThemeColor(accentColor) : ui::ThemeColor(mutedColor), .mono = true}));
  column->addWidget(leagueText(QStringLiteral("Standings and results reset when a new season starts; the season that "
                                              "just ended stays in history, unaffected."),
                               {.size = 13, .color = mutedColor, .maxLines = 0}));
  // Skipped for an archived league, which leaves m_start null; callers of startRow() have to allow
  // for that.
  if (!archived) {
    // The action reads m_orgId when tapped, as the constructor's `orgId` has been moved from. The
    // row is a child of this card, so `this` outlives it.
    m_start =
        new ui::PavListRow(QStringLiteral("Start a new season"),
                           {.icon = QStringLiteral("autorenew"),
                            .action = [this] { pushLeagueRoute(this, QStringLiteral("org-new-season"), m_orgId); },
                            .bottomRule = true,
                            .sidePadding = false});
    m_start->setObjectName(QStringLiteral("league_season_start"));
    column->addWidget(m_start);
  }
  auto* count = new ui::ThemedText(QString::number(seasons), [](const core::AppTheme& theme) {
    return core::eyebrowTextStyle(theme.pav, 11.5, {.color = theme.pav.muted});
  });
  // Built for an archived league too, since looking at past seasons changes nothing.
  m_history =
      new ui::PavListRow(QStringLiteral("Season history"),
                         {.icon = QStringLiteral("history"),
                          .trailing = count,
                          .action = [this] { pushLeagueRoute(this, QStringLiteral("org-season-history"), m_orgId); },
                          .sidePadding = false});
  m_history->setObjectName(QStringLiteral("league_season_history"));
  column->addWidget(m_history);
}

}  // namespace qv::leagues
