/*
 * Shows one bracket by switching between a status box and a content area, both made once in the
 * constructor. render reads brackets, games and teams, returns early with a card or spinner when
 * something failed, is still loading or gives nothing to draw, and otherwise swaps a new drawing
 * into the lasting scroll area. Because that scroll area is kept, its horizontal position can be
 * carried over from one drawing to the next.
 */
#include "features/leagues/views/brackets/bracket_view.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "core/formatting/color_parse.h"
#include "core/ui/base/layout_clearing.h"
#include "core/ui/display/empty_state_card.h"
#include "core/ui/display/pav_spinner.h"
#include "core/ui/layout/themed_scroll_bar.h"
#include "core/ui/layout/themed_text.h"
#include "features/leagues/models/bracket_layout.h"
#include "features/leagues/state/league_providers.h"
#include "features/leagues/views/brackets/bracket_rounds_view.h"
#include "features/leagues/views/league_view_parts.h"
#include "features/teams/models/team.h"

namespace qv::leagues {

namespace {

namespace ui = core::ui;

void clearLayout(QVBoxLayout* layout) { core::ui::clearLayout(layout); }

// Teams without an id are left out, as nothing could look them up. A colour that doesn't parse is
// not stored, which leaves the entrant's colour unset instead of giving it an invalid one.
BracketTeams teamsOf(const std::vector<teams::Team>& list) {
  BracketTeams teams;
  for (const teams::Team& team : list) {
    if (!team.id) continue;
    teams.names.insert(*team.id, team.name);
    const QColor color = core::parseHexColor(team.jersey.accentHex);
    if (color.isValid()) teams.colors.insert(*team.id, color);
  }
  return teams;
}

}  // namespace

BracketView::BracketView(QString orgId, QString seasonId, QString bracketId, bool mayRecord, bool wide, QWidget* parent)
    : ConsumerWidget(parent),
      m_orgId(std::move(orgId)),
      m_seasonId(std::move(seasonId)),
      m_bracketId(std::move(bracketId)),
      m_mayRecord(mayRecord),
      m_wide(wide) {
  setObjectName(QStringLiteral("bracket_view"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  m_statusBox = new QWidget;
  m_status = new QVBoxLayout(m_statusBox);
  m_status->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(m_statusBox);

  m_content = new QWidget;
  auto* content = new QVBoxLayout(m_content);
  content->setContentsMargins(0, 0, 0, 0);
  content->setSpacing(0);
  m_name = leagueText({}, {.size = 26, .weight = 700});
  content->addWidget(m_name);
  content->addSpacing(4);
  content->addWidget(leagueText(QStringLiteral("SINGLE ELIMINATION · SEEDED FROM STANDINGS"),
                                {.size = 10.5, .color = mutedColor, .mono = true}));
  content->addSpacing(20);
  auto* holder = new QWidget;
  m_rounds = new QVBoxLayout(holder);
  m_rounds->setContentsMargins(0, 0, 0, 0);
  // The holder takes its size from this layout. The scroll area doesn't resize its widget, so
  // without this constraint the holder would not follow the size of a new drawing.
  m_rounds->setSizeConstraint(QLayout::SetFixedSize);
  m_scroll = new QScrollArea;
  m_scroll->setObjectName(QStringLiteral("bracket_rounds_scroll"));
  m_scroll->setFrameShape(QFrame::NoFrame);
  m_scroll->setWidgetResizable(false);
  // No vertical bar is needed, because render makes the scroll area as tall as the drawing plus
  // the horizontal bar.
  m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  m_scroll->setHorizontalScrollBar(new ui::ThemedScrollBar(Qt::Horizontal));
  m_scroll->viewport()->setAutoFillBackground(false);
  m_scroll->setWidget(holder);
  holder->setAutoFillBackground(false);
  content->addWidget(m_scroll);
  content->addSpacing(20);
  content->addWidget(leagueTintedBox(
      leagueText(QStringLiteral("An org admin advances the winner once a result is recorded - same authority as "
                                "regular-season results."),
                 {.size = 13, .color = mutedColor, .maxLines = 0}),
      12, 14));
  content->addStretch(1);
  layout->addWidget(m_content, 1);
}

// An unchanged value returns early, so the screen can pass its flags on every render without
// causing a redraw here.
void BracketView::setMayRecord(bool mayRecord) {
  if (mayRecord == m_mayRecord) return;
  m_mayRecord = mayRecord;
  rebuildNow();
}

void BracketView::setWide(bool wide) {
  if (wide == m_wide) return;
  m_wide = wide;
  rebuildNow();
}

// Hides the content without clearing it: the last drawing and its scroll position stay in place
// behind the card.
void BracketView::showCard(const QString& title, const QString& body) {
  clearLayout(m_status);
  m_status->addWidget(new ui::EmptyStateCard(title, body));
  m_statusBox->show();
  m_content->hide();
}

void BracketView::showSpinner() {
  clearLayout(m_status);
  m_status->addWidget(new ui::PavSpinner, 0, Qt::AlignCenter);
  m_statusBox->show();
  m_content->hide();
}

void BracketView::render() {
  const QString failedTitle = QStringLiteral("This bracket didn't load.");
  const QString failedBody = QStringLiteral("Check your connection and try again.");
  const auto brackets = watch(orgBracketsProvider(m_orgId, m_seasonId));
  const auto games = watch(orgGamesProvider(m_orgId, m_seasonId));
  // Errors are tested before missing values, so when one source has failed and the other is still
  // loading, the card shows and not an endless spinner.
  if (brackets.hasError() || games.hasError()) return showCard(failedTitle, failedBody);
  if (!brackets.value() || !games.value()) return showSpinner();
  const auto teams = watch(orgTeamsProvider(m_orgId));
  if (teams.hasError()) return showCard(failedTitle, failedBody);
  if (!teams.value()) return showSpinner();

  // Points into the list held by `brackets`, so it is good only within this render.
  const OrgBracket* bracket = nullptr;
  for (const OrgBracket& candidate : *brackets.value()) {
    if (candidate.id == m_bracketId) bracket = &candidate;
  }
  if (!bracket) {
    return showCard(QStringLiteral("This bracket isn't in the current season."),
                    QStringLiteral("It may have been removed, or belong to a past season."));
  }
  // The games are reduced to results by match key for this bracket, and the layout joins them to
  // the seeds.
  const BracketLayout layout =
      buildBracketLayout(bracket->seedTeamIds, bracketResultsByKey(*games.value(), m_bracketId));
  if (layout.empty()) {
    return showCard(QStringLiteral("This bracket has no teams yet."),
                    QStringLiteral("Seed it from the standings to draw the first round."));
  }
  clearLayout(m_status);
  m_statusBox->hide();
  m_content->show();
  m_name->setText(bracket->name);
  m_name->setStyle(leagueTextStyle({.size = m_wide ? 26.0 : 24.0, .weight = 700}));

  std::function<void(const QString&)> open;
  // Without the right to record, `open` stays empty, and bracketRoundsView then gives no card a
  // click action.
  if (m_mayRecord) {
    open = [this](const QString& gameId) {
      pushLeagueRoute(this, QStringLiteral("league-game-result"), m_orgId, {{QStringLiteral("gameId"), gameId}});
    };
  }
  // The drawing is replaced inside the same scroll, which goes back to where
  // it was once the new drawing has its size.
  const int scrolled = m_scroll->horizontalScrollBar()->value();
  // The scroll position has to be read before this, since removing the drawing can shrink the
  // bar's range and move its value.
  clearLayout(m_rounds);
  QWidget* rounds = bracketRoundsView(layout, teamsOf(*teams.value()), std::move(open));
  m_rounds->addWidget(rounds);
  // Shown now, not later: a hidden drawing would size the scroll to nothing.
  if (m_scroll->isVisible()) rounds->show();
  // Applies the layout at once, so the holder has its new size before the position is set back. A
  // scroll bar clamps its value to its range: with the old range still in force, the position
  // could be cut short.
  m_rounds->activate();
  // Room for the horizontal bar is added whether or not it shows, so the bar doesn't cover the
  // bottom of the drawing.
  m_scroll->setFixedHeight(rounds->height() + m_scroll->horizontalScrollBar()->sizeHint().height());
  m_scroll->horizontalScrollBar()->setValue(scrolled);
}

}  // namespace qv::leagues
