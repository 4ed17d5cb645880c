/*
 * Shows how one team's roster changed between two seasons, as three cards for joined, left and
 * returning players. Each render empties the column and fills it again, stopping early at a
 * spinner or a message card while data is loading, failed or absent. The team is checked against
 * the league first, and the turnover is watched only once that has passed. The width decides the
 * labels, the direction of the cards and the margins, so a resize across the wide limit renders
 * again.
 */
#include "features/leagues/views/turnover/roster_turnover_screen.h"

#include <QHBoxLayout>
#include <QResizeEvent>
#include <QVBoxLayout>

#include "core/theme/theme_access.h"
#include "core/ui/base/layout_clearing.h"
#include "core/ui/display/empty_state_card.h"
#include "core/ui/display/pav_spinner.h"
#include "core/ui/layout/themed_text.h"
#include "core/ui/layout/transparent_scroll_area.h"
#include "features/leagues/views/league_view_parts.h"
#include "features/teams/state/roster_turnover_provider.h"
#include "features/teams/state/team_providers.h"

namespace qv::leagues {

namespace {

namespace ui = core::ui;

constexpr int kWideMaxWidth = 900;
// The limit is inclusive: four names are still listed, five collapse.
constexpr int kNamesBeforeCollapse = 4;

// These two names sit one step away from the theme's: secondary text uses the theme's faint
// colour, and faint text uses its placeholder colour.
QColor secondaryColor(const core::AppTheme& theme) { return theme.pav.faint; }
QColor faintColor(const core::AppTheme& theme) { return theme.pav.placeholder; }

QWidget* turnoverCard(const QString& label, const QStringList& names, ui::ThemeColor color, const QString& emptyText,
                      bool collapses) {
  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);
  column->addWidget(leagueText(label, {.size = 10.5, .color = color, .mono = true}));
  column->addWidget(leagueText(turnoverBody(names, emptyText, collapses),
                               {.size = 13,
                                .color = names.isEmpty() ? ui::ThemeColor(faintColor) : ui::ThemeColor(secondaryColor),
                                .maxLines = 0}));
  // Takes up the spare height, so label and names stay at the top when a card is taller than its
  // text.
  column->addStretch(1);
  QWidget* card = leagueTintedBox(content, 14, 16);
  card->setObjectName(QStringLiteral("turnover_card"));
  return card;
}

}  // namespace

// The order joined, left, returning is fixed, since render() pairs labels and cards by index.
QStringList turnoverLabels(int joined, int left, int returning, bool wide) {
  if (wide) {
    return {QStringLiteral("NEW THIS SEASON · ") + QString::number(joined),
            QStringLiteral("DIDN'T RETURN · ") + QString::number(left),
            QStringLiteral("RETURNING · ") + QString::number(returning)};
  }
  return {u'+' + QString::number(joined) + QStringLiteral(" NEW THIS SEASON"),
          QChar(0x2212) + QString::number(left) + QStringLiteral(" DIDN'T RETURN"),
          QString::number(returning) + QStringLiteral(" RETURNING")};
}

QString turnoverBody(const QStringList& names, const QString& emptyText, bool collapses) {
  // Tested first, so an empty list gives its own text whether or not the card collapses.
  if (names.isEmpty()) return emptyText;
  // With collapsing on, five names give this one sentence, while four come out as "A, B, C, D".
  // With it off, any number of names is listed.
  if (collapses && names.size() > kNamesBeforeCollapse) return QStringLiteral("Same core roster as last season");
  return names.join(QStringLiteral(", "));
}

RosterTurnoverScreen::RosterTurnoverScreen(QString orgId, QString teamId, QWidget* parent)
    : ConsumerWidget(parent), m_orgId(std::move(orgId)), m_teamId(std::move(teamId)) {
  setObjectName(QStringLiteral("roster_turnover_screen"));
  // The title is made before the app bar that takes it, and kept as a member so render() can
  // change its text. It sits outside m_list and so survives the clearing there.
  m_title = leagueText(QStringLiteral("ROSTER TURNOVER"), {.size = 13, .weight = 700, .mono = true});
  auto* column = new QWidget;
  m_list = new QVBoxLayout(column);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(leagueAppBar(m_title, {}, [this] { popLeaguePage(this); }));
  layout->addWidget(ui::makeVerticalScrollArea(column), 1);
}

void RosterTurnoverScreen::resizeEvent(QResizeEvent* event) {
  ConsumerWidget::resizeEvent(event);
  // m_wide still holds the layout of the last render, so this is true just when the width has
  // crossed the limit, in either direction. Labels and card direction both depend on it and need a
  // full rebuild, in which render() updates m_wide.
  if ((width() >= core::kWideLayoutMinWidth) != m_wide) return rebuildNow();
  // Same layout, new width: only the centring margins follow it.
  const int side = centredColumnSide(width(), m_wide, kWideMaxWidth);
  m_list->setContentsMargins(side, 16, side, 40);
}

void RosterTurnoverScreen::showCard(const QString& title, const QString& body) {
  m_list->addWidget(new ui::EmptyStateCard(title, body));
  // Keeps the card at the top of the column. Callers return straight after, so nothing is added
  // below the stretch.
  m_list->addStretch(1);
}

void RosterTurnoverScreen::render() {
  // Set before anything is built, because the margins, labels and card layout below all read it.
  m_wide = width() >= core::kWideLayoutMinWidth;
  core::ui::clearLayout(m_list);
  const int side = centredColumnSide(width(), m_wide, kWideMaxWidth);
  m_list->setContentsMargins(side, 16, side, 40);
  m_list->setSpacing(0);

  // Only a team of this league: its roster is not the league's to show otherwise.
  const auto team = watch(teams::teamProvider(m_teamId));
  // A failed load and a team of another league get the same card, so the page doesn't reveal which
  // of the two it was.
  if (team.hasError() || (team.value() && team.value()->orgId != m_orgId)) {
    // An earlier render may have put the team's name in the title; it must not stay there once the
    // team is no longer shown.
    m_title->setText(QStringLiteral("ROSTER TURNOVER"));
    return showCard(QStringLiteral("This team isn't in this league."),
                    QStringLiteral("It may have left the league, or the link is wrong."));
  }
  // Neither an error nor a value means the team is still loading.
  if (!team.value()) return m_list->addWidget(new ui::PavSpinner, 0, Qt::AlignCenter);
  m_title->setText(team.value()->name.toUpper());
  const auto turnover = watch(teams::rosterTurnoverProvider(m_teamId));
  if (turnover.hasError()) {
    return showCard(QStringLiteral("Turnover didn't load."), QStringLiteral("Check your connection and try again."));
  }
  if (!turnover.value()) return m_list->addWidget(new ui::PavSpinner, 0, Qt::AlignCenter);
  // The value has two layers: a missing one, handled above, means loading, while one that is
  // present but holds nothing means there are no two seasons to compare.
  if (!*turnover.value()) {
    return showCard(QStringLiteral("Not enough season history yet."),
                    QStringLiteral("Turnover compares two seasons - this team has only run one so far."));
  }
  // Both references point into the local `turnover`, which lives until the end of this method.
  const teams::SeasonTurnover& seasons = **turnover.value();
  const teams::RosterTurnover& change = seasons.turnover;
  m_list->addWidget(leagueText(QStringLiteral("Roster turnover"), {.size = 22, .weight = 700}));
  m_list->addSpacing(4);
  m_list->addWidget(
      leagueText(seasons.olderSeasonName.toUpper() + QStringLiteral(" → ") + seasons.newerSeasonName.toUpper(),
                 {.size = 10.5, .color = mutedColor, .mono = true}));
  m_list->addSpacing(18);
  const QStringList labels = turnoverLabels(int(change.newThisSeason.size()), int(change.didNotReturn.size()),
                                            int(change.returning.size()), m_wide);
  // The cards follow the order of the labels. Only the returning card may collapse; joined and
  // departed players are always named in full.
  QWidget* cards[] = {
      turnoverCard(labels[0], change.newThisSeason, accentColor, QStringLiteral("Nobody joined."), false),
      turnoverCard(labels[1], change.didNotReturn, dangerColor, QStringLiteral("Everyone came back."), false),
      turnoverCard(labels[2], change.returning, secondaryColor, QStringLiteral("A completely new roster."), true)};
  auto* row = new QWidget;
  // The cast gives the conditional a common type: QHBoxLayout and QVBoxLayout pointers don't
  // convert to each other, but both convert to QBoxLayout.
  QBoxLayout* cardsLayout = m_wide ? static_cast<QBoxLayout*>(new QHBoxLayout(row)) : new QVBoxLayout(row);
  cardsLayout->setContentsMargins(0, 0, 0, 0);
  cardsLayout->setSpacing(m_wide ? 20 : 10);
  // Equal stretch factors share the space evenly between the three cards, whichever way the row
  // runs.
  for (QWidget* card : cards) cardsLayout->addWidget(card, 1);
  m_list->addWidget(row);
  m_list->addSpacing(18);
  m_list->addWidget(leagueText(QStringLiteral("Compares this team's roster at the last two season boundaries - "
                                              "season-to-season turnover, not day-to-day add/drop, which stays with "
                                              "the team's own manager."),
                               {.size = 12, .color = mutedColor, .maxLines = 0}));
  m_list->addStretch(1);
}

}  // namespace qv::leagues
