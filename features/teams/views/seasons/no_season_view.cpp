/*
 * Shows a card for a team between seasons, with a text that depends on how the newest season ended
 * and on who may start another. The title bar is built once in the constructor, while render()
 * follows the newest season and replaces the card below it when the text changes.
 */
#include "features/teams/views/seasons/no_season_view.h"

#include <QVBoxLayout>

#include "core/formatting/date_format.h"
#include "core/ui/base/layout_clearing.h"
#include "core/ui/controls/pav_button.h"
#include "core/ui/display/empty_state_card.h"
#include "features/teams/state/team_providers.h"
#include "features/teams/views/common/team_title_bar.h"
#include "features/teams/views/seasons/start_season_sheet.h"

namespace qv::teams {

namespace ui = core::ui;

// An end date gives the "wrapped" sentence, a season without one is named instead, and with no
// earlier season only the closing sentence remains.
QString noSeasonBody(const std::optional<Season>& lastSeason, bool mayStart) {
  QStringList sentences;
  if (lastSeason && lastSeason->endDate) {
    sentences << QStringLiteral("Last season wrapped ") + core::formatMonthDayUpper(*lastSeason->endDate) +
                     QLatin1Char('.');
  } else if (lastSeason) {
    sentences << lastSeason->name + QStringLiteral(" has ended.");
  }
  sentences << (mayStart ? QStringLiteral("Start the next one and the schedule, roster, and dues carry over.")
                         : QStringLiteral("Ask a coach or admin to start the next one."));
  return sentences.join(QLatin1Char(' '));
}

NoSeasonView::NoSeasonView(QString teamId, QString teamName, bool mayStart, bool bare, QWidget* parent)
    : ConsumerWidget(parent), m_teamId(std::move(teamId)), m_teamName(std::move(teamName)), m_mayStart(mayStart) {
  setObjectName(QStringLiteral("no_season_view"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  if (!bare) column->addWidget(new TeamTitleBar(m_teamName, false));
}

void NoSeasonView::render() {
  const auto last = watch(lastSeasonProvider(m_teamId));
  // The value has two levels: it may not have arrived, or it may say that there is no earlier
  // season. Both give the short text.
  const std::optional<Season> season = last.value() ? *last.value() : std::nullopt;
  const QString body = noSeasonBody(season, m_mayStart);
  // The role is fixed at construction, so the body is all that can change on the card, and
  // comparing it avoids needless rebuilding.
  if (m_shownBody == body) return;
  m_shownBody = body;
  core::ui::discardWidget(m_card);
  std::vector<QWidget*> actions;
  if (m_mayStart) {
    actions.push_back(new ui::PavButton(QStringLiteral("Start a season"),
                                        [this] { openStartSeasonSheet(this, m_teamId); },
                                        {.key = QStringLiteral("no_season_start")}));
  }
  m_card = new ui::EmptyStateCard(QStringLiteral("No season is running right now."), body, {.actions = actions});
  // The stretch factor lets the card fill the height under the title bar; it needs the box
  // layout's own addWidget, hence the cast.
  static_cast<QVBoxLayout*>(layout())->addWidget(m_card, 1);
}

}  // namespace qv::teams
