/*
 * Builds the read-only league page a share link opens. render() empties one long-lived column and
 * refills it from a watched answer keyed by the share id: a card on error, a spinner while nothing
 * has arrived, otherwise the header, the toggle, one of the two lists and a note. The free
 * functions turn parsed games into widgets and keep no state. What outlives a rebuild sits in the
 * screen: m_standings picks the list, and m_wide records the layout render() last chose, which
 * resizeEvent() compares with the new width to tell a rebuild from a margin change.
 */
#include "features/leagues/views/public_view/public_league_view_screen.h"

#include <QHBoxLayout>
#include <QResizeEvent>
#include <QVBoxLayout>

#include "core/formatting/date_format.h"
#include "core/theme/theme_access.h"
#include "core/ui/base/layout_clearing.h"
#include "core/ui/display/empty_state_card.h"
#include "core/ui/display/pav_spinner.h"
#include "core/ui/display/pav_table.h"
#include "core/ui/display/sortable_header_row.h"
#include "core/ui/layout/themed_text.h"
#include "core/ui/layout/transparent_scroll_area.h"
#include "features/leagues/state/public_org_view_provider.h"
#include "features/leagues/views/league_avatar.h"
#include "features/leagues/views/league_view_parts.h"
#include "features/leagues/views/schedule/league_schedule_screen.h"

namespace qv::leagues {

namespace {

namespace ui = core::ui;

constexpr int kPageMaxWidth = 900;
// The header row and the team rows share these widths, which keeps their columns in line. The team
// column has no fixed width; the other four take 50 + 50 + 50 + 60 = 210. Both users must supply
// five cells in this order.
const std::vector<std::optional<double>> kStandingsColumns{std::nullopt, 50.0, 50.0, 50.0, 60.0};

// The location and result lines are left out, not left blank, so cards differ in height. A missing
// team name becomes an empty string: with no home name the line reads " vs Herons".
QWidget* gameCard(const PublicLeagueGame& game) {
  auto* content = new QWidget;
  auto* layout = new QVBoxLayout(content);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(6);
  layout->addWidget(leagueText(publicGameDateLine(game), {.size = 10.5, .color = mutedColor, .mono = true}));
  ui::ThemedText* teams =
      leagueText(game.homeTeamName.value_or(QString()) + QStringLiteral(" vs ") + game.awayTeamName.value_or(QString()),
                 {.size = 15, .weight = 600});
  teams->setObjectName(QStringLiteral("public_game_teams"));
  layout->addWidget(teams);
  // An absent location and an empty one are treated alike, so no blank line is added.
  if (game.location && !game.location->isEmpty())
    layout->addWidget(leagueText(*game.location, {.size = 13, .color = mutedColor}));
  if (game.hasResult()) {
    ui::ThemedText* result = leagueText(publicResultLine(game), {.size = 11, .mono = true});
    result->setObjectName(QStringLiteral("public_game_result"));
    layout->addWidget(result);
  }
  QWidget* card = leagueTintedBox(content, 12, 14);
  card->setObjectName(QStringLiteral("public_game_card"));
  return card;
}

// The rank is the caller's one-based position, not something stored in the row. The stretch on the
// name keeps the rank at its natural width beside it.
QWidget* standingsRow(int rank, const StandingRow& row) {
  auto* team = new QWidget;
  auto* cell = new QHBoxLayout(team);
  cell->setContentsMargins(0, 0, 0, 0);
  cell->setSpacing(10);
  cell->addWidget(leagueText(QString::number(rank), {.size = 11, .color = mutedColor, .mono = true}));
  cell->addWidget(leagueText(row.name, {.size = 14, .weight = 600}), 1);
  auto* table = new ui::PavTable(
      kStandingsColumns,
      {team, leagueText(QString::number(row.wins)), leagueText(QString::number(row.losses)),
       leagueText(QString::number(row.ties)), leagueText(QString::number(row.points()), {.weight = 700})});
  table->setObjectName(QStringLiteral("public_standings_row"));
  return table;
}

}  // namespace

QString publicGameDateLine(const PublicLeagueGame& game) {
  if (!game.startTime) return QStringLiteral("DATE TBD");
  // Uppercasing runs over the joined line, so the time is capitalised along with the date.
  return (core::formatWeekdayMonthDayUpper(*game.startTime) + QStringLiteral(" · ") +
          core::formatTimeOfDay(*game.startTime))
      .toUpper();
}

QWidget* publicLeagueHeader(const PublicLeagueView& league, bool wide) {
  auto* header = new QWidget;
  header->setObjectName(QStringLiteral("public_league_header"));
  auto* row = new QHBoxLayout(header);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(12);
  row->addWidget(new LeagueAvatar(league.name, league.colorHex, league.logoUrl, wide ? 40 : 34));
  ui::ThemedText* name = leagueText(league.name, {.size = wide ? 26.0 : 21.0, .weight = 700});
  name->setObjectName(QStringLiteral("public_league_name"));
  // Ignoring the name's own width lets the row shrink below the length of a long league name; the
  // stretch below then gives it whatever the avatar and the eyebrow leave.
  name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  row->addWidget(name, 1);
  if (wide) {
    row->addWidget(
        leagueText(QStringLiteral("PUBLIC VIEW · SHARED LINK"), {.size = 10.5, .color = mutedColor, .mono = true}));
  }
  return header;
}

// An empty list returns the card instead of the list widget, so the caller can add the result
// without checking. Games are not sorted here.
QWidget* publicScheduleList(const std::vector<PublicLeagueGame>& games) {
  if (games.empty()) {
    return new ui::EmptyStateCard(QStringLiteral("Nothing scheduled yet."),
                                  QStringLiteral("Games show up here once the league posts them."));
  }
  auto* list = new QWidget;
  list->setObjectName(QStringLiteral("public_schedule_list"));
  auto* layout = new QVBoxLayout(list);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(10);
  for (const PublicLeagueGame& game : games) layout->addWidget(gameCard(game));
  return list;
}

// The rows are computed afresh from the games on each call. With one 3–1 final and one game
// without a score, the winner's row reads 1 0 0 2 and the loser's 0 1 0 0.
QWidget* publicStandingsTable(const std::vector<PublicLeagueGame>& games) {
  const Standings rows = computePublicStandings(games);
  if (rows.empty()) {
    return new ui::EmptyStateCard(QStringLiteral("No results yet."),
                                  QStringLiteral("Standings fill in as the league records final scores."));
  }
  auto* table = new QWidget;
  table->setObjectName(QStringLiteral("public_standings_table"));
  auto* layout = new QVBoxLayout(table);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(new ui::SortableHeaderRow({"TEAM", "W", "L", "T", "PTS"}, kStandingsColumns, {}));
  // The rank is the index plus one, so teams level on points still get different numbers.
  for (size_t i = 0; i < rows.size(); ++i) layout->addWidget(standingsRow(int(i) + 1, rows[i]));
  return table;
}

// The column stays empty until render() fills it. m_layout is created once here and never
// replaced, so render() and resizeEvent() work on the same layout.
PublicLeagueViewScreen::PublicLeagueViewScreen(QString shareId, QWidget* parent)
    : ConsumerWidget(parent), m_shareId(std::move(shareId)) {
  setObjectName(QStringLiteral("public_league_view_screen"));
  auto* column = new QWidget;
  m_layout = new QVBoxLayout(column);
  m_layout->setSpacing(0);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(ui::makeVerticalScrollArea(column));
}

void PublicLeagueViewScreen::resizeEvent(QResizeEvent* event) {
  ConsumerWidget::resizeEvent(event);
  // Crossing the breakpoint changes the header's sizes and its eyebrow, which margins alone can't
  // do. render() sets m_wide from this same comparison, so the next resize on the same side
  // doesn't rebuild again.
  if ((width() >= core::kWideLayoutMinWidth) != m_wide) return rebuildNow();
  // Same layout, new width: only the centring margins follow it.
  const int side = centredColumnSide(width(), m_wide, kPageMaxWidth);
  // These margins must match the ones in render(), or the content would jump on the first resize
  // after a rebuild.
  m_layout->setContentsMargins(side, m_wide ? 32 : 20, side, 40);
}

void PublicLeagueViewScreen::render() {
  // Set before anything is built, because the margins and the header below both depend on it.
  m_wide = width() >= core::kWideLayoutMinWidth;
  core::ui::clearLayout(m_layout);
  const int side = centredColumnSide(width(), m_wide, kPageMaxWidth);
  m_layout->setContentsMargins(side, m_wide ? 32 : 20, side, 40);

  const auto answer = watch(publicOrgViewProvider(m_shareId));
  // Errors are tested before the value, so an answer with an error shows this card whatever else
  // it holds.
  if (answer.hasError()) {
    m_layout->addWidget(new ui::EmptyStateCard(QStringLiteral("That link is no longer active."),
                                               QStringLiteral("Ask whoever shared it for an up-to-date one.")));
    m_layout->addStretch(1);
    return;
  }
  // Neither an error nor a value means the answer is still on its way. The stretch keeps the
  // spinner at the top of the column.
  if (!answer.value()) {
    m_layout->addWidget(new ui::PavSpinner, 0, Qt::AlignCenter);
    m_layout->addStretch(1);
    return;
  }
  const PublicLeagueView league = readPublicLeagueView(*answer.value());
  m_layout->addWidget(publicLeagueHeader(league, m_wide));
  m_layout->addSpacing(20);
  // The choice is stored at once but the rebuild is queued, because it clears the layout holding
  // the toggle whose click is still being handled. Passing this as the context drops the queued
  // call if the screen is destroyed first.
  m_layout->addWidget(scheduleStandingsToggle(m_standings, [this](bool standings) {
    m_standings = standings;
    // After the tap that asked: the toggle is built again.
    QMetaObject::invokeMethod(
        this, [this] { rebuildNow(); }, Qt::QueuedConnection);
  }));
  m_layout->addSpacing(16);
  // Just the chosen view is built; the other doesn't exist until the toggle asks for it.
  m_layout->addWidget(m_standings ? publicStandingsTable(league.games) : publicScheduleList(league.games));
  m_layout->addSpacing(24);
  ui::ThemedText* note = leagueText(
      QStringLiteral("No sign-in, no roster access, no way to message a team. Read-only schedule and standings."),
      {.size = 12.5, .color = mutedColor, .maxLines = 0});
  note->setObjectName(QStringLiteral("public_league_note"));
  m_layout->addWidget(note);
  m_layout->addStretch(1);
}

}  // namespace qv::leagues
