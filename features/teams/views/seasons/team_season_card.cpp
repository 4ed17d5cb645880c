/*
 * Lays out a settings card once, in its constructor, from the season, season count and flags it is
 * given. The card keeps just the team id and its child widgets, so it has no season to refresh
 * from; a changed season calls for a new card. Control leaves it in two ways: the start button
 * opens the start sheet for the team, and the history row pushes the history route on the page's
 * router.
 */
#include "features/teams/views/seasons/team_season_card.h"

#include <QVBoxLayout>

#include "core/formatting/date_format.h"
#include "core/theme/theme_access.h"
#include "core/ui/controls/pav_button.h"
#include "core/ui/layout/pav_list_row.h"
#include "core/ui/layout/ruled_heading.h"
#include "core/ui/layout/themed_text.h"
#include "features/teams/views/routing/page_router.h"
#include "features/teams/views/seasons/start_season_sheet.h"
#include "platform/router/router.h"

namespace qv::teams {

namespace ui = core::ui;

// Absence of a season is what counts as dormant; a season that is passed in is called running
// without a look at its other fields. The creation day stands in for a missing start date, so a
// running season has a date to show either way.
QString seasonStatusLine(const std::optional<Season>& season) {
  if (!season) return QStringLiteral("DORMANT");
  const core::DateTime started = season->startDate.value_or(season->createdAt);
  return QStringLiteral("RUNNING · STARTED ") + core::formatMonthDayUpper(started);
}

// The `teamId` parameter is moved from in the first initialisers, so the callbacks read m_teamId
// through `this` when they are tapped.
TeamSeasonCard::TeamSeasonCard(QString teamId, std::optional<Season> season, int seasons, bool wide, bool canStart,
                               QWidget* parent)
    : QWidget(parent),
      m_teamId(std::move(teamId)),
      m_name(new ui::ThemedText(
          season ? season->name : QStringLiteral("No season running"),
          [](const core::AppTheme& theme) { return theme.text.titleLarge.withColor(theme.scheme.onSurface); })),
      m_status(new ui::ThemedText(seasonStatusLine(season),
                                  [running = season.has_value()](const core::AppTheme& theme) {
                                    // The style callback can run again after the constructor has
                                    // returned, so it captures the flag by value and not the
                                    // `season` parameter.
                                    return core::eyebrowTextStyle(
                                        theme.pav, 11, {.color = running ? theme.pav.accent : theme.pav.muted});
                                  })),
      m_start(canStart ? new ui::PavButton(QStringLiteral("Start new season"),
                                           [this] { openStartSeasonSheet(this, m_teamId); },
                                           {.key = QStringLiteral("season_card_start"),
                                            .icon = QStringLiteral("autorenew"),
                                            .tier = ui::PavPillTier::outlined,
                                            .fullWidth = !wide})
                       : nullptr),
      m_history(new ui::PavListRow(QStringLiteral("Season history"), {.icon = QStringLiteral("history"),
                                                                      .value = QString::number(seasons),
                                                                      .action = [this] { openHistory(); },
                                                                      .chevron = true,
                                                                      .sidePadding = false})) {
  setObjectName(QStringLiteral("team_season_card"));
  m_history->setObjectName(QStringLiteral("season_card_history"));
  auto* body = new ui::ThemedText(
      season ? QStringLiteral("Starting a new one moves the roster, schedule, and dues forward to it.")
             : QStringLiteral("Start one to attach a roster, schedule, and dues."),
      [](const core::AppTheme& theme) { return theme.text.bodyMedium.withColor(theme.pav.muted); }, {.maxLines = 0});
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);
  column->addWidget(new ui::PavSectionHeader(QStringLiteral("Season")));
  column->addWidget(m_name);
  column->addWidget(m_status);
  column->addWidget(body);
  if (m_start) {
    column->addSpacing(6);
    // On a narrow card the empty alignment lets the button fill the column, in step with
    // `fullWidth` above; on a wide one it keeps its own width at the left.
    column->addWidget(m_start, 0, wide ? Qt::AlignLeft : Qt::Alignment());
  }
  column->addWidget(m_history);
}

// Without a page router above the card a tap does nothing.
void TeamSeasonCard::openHistory() {
  if (platform::router::Router* router = pageRouter(this))
    router->pushNamed(QStringLiteral("season-history"), {{QStringLiteral("teamId"), m_teamId}});
}

}  // namespace qv::teams
