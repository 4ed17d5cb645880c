/*
 * Draws one season's standings and keeps them current as results come in. A render reads the
 * season, league, games, teams and brackets from providers, turns the games into rows with
 * computeStandings, and then either reuses the widgets already built or builds the page again.
 * That choice rests on m_tableKey, a string of what the page shows apart from its figures, and on
 * the rows kept in m_rows. The export and seeding buttons work from m_shown and m_chosen, which a
 * render replaces. Seeding reports back through a separate listener, which opens the bracket.
 */
#include "features/leagues/views/standings/league_standings_screen.h"

#include <QHBoxLayout>
#include <QResizeEvent>
#include <QStringList>
#include <QVBoxLayout>
#include <iterator>

#include "core/errors/error_path.h"
#include "core/theme/theme_access.h"
#include "core/ui/avatars/initials_avatar.h"
#include "core/ui/base/layout_clearing.h"
#include "core/ui/controls/pav_button.h"
#include "core/ui/controls/pav_icon_button.h"
#include "core/ui/display/empty_state_card.h"
#include "core/ui/display/pav_spinner.h"
#include "core/ui/display/pav_table.h"
#include "core/ui/display/sortable_header_row.h"
#include "core/ui/layout/pav_list_row.h"
#include "core/ui/layout/themed_text.h"
#include "core/ui/layout/transparent_scroll_area.h"
#include "features/import/state/export_standings.h"
#include "features/leagues/state/league_providers.h"
#include "features/leagues/state/seed_playoffs_controller.h"
#include "features/leagues/views/brackets/seed_playoffs_flow.h"
#include "features/leagues/views/league_section_switcher.h"
#include "features/leagues/views/league_view_parts.h"
#include "features/leagues/views/schedule/league_schedule_screen.h"

namespace qv::leagues {

namespace {

namespace ui = core::ui;

// The toolbar, the space under it and the header come before the rows.
const std::vector<std::optional<double>> kStandingColumns{std::nullopt, 56.0, 56.0, 56.0, 64.0, 64.0};

// A level difference returns an empty ThemeColor, so the figure names no colour of its own.
ui::ThemeColor differenceColor(int difference) {
  if (difference > 0) return paidColor;
  if (difference < 0) return dangerColor;
  return {};
}

LeagueTextOptions differenceText(int difference) { return {.color = differenceColor(difference)}; }

// What a row shows that is not redrawn in place: the team's name and look.
QString lookOf(const StandingRow& row, const teams::Team* team) {
  // A row can belong to a team that is not in the loaded list; its look is then the bare name.
  // With a team "Hawks", accent "#112233" and no photo it is "Hawks\n#112233\n", so the look also
  // changes once the team is found, and the table is built again.
  if (!team) return row.name;
  return row.name + u'\n' + team->jersey.accentHex + u'\n' + team->photoUrl.value_or(QString());
}

}  // namespace

// One team's line; its figures are set in place when a result moves it.
struct LeagueStandingsScreen::ShownRow {
  // These are plain pointers to widgets in the list layout. clearList() removes the widgets and
  // the ShownRow entries together, so neither outlives the other.
  QWidget* widget = nullptr;
  // Compared by moveRowsInPlace(); show() does not update it, so a new name, accent or photo needs
  // a new row.
  QString look;
  ui::ThemedText* rank = nullptr;
  std::vector<ui::ThemedText*> figures;  // W, L, T, PTS, GD
  // -1, 0 or 1 as last styled. Empty until the first show(), which therefore sets the style
  // whatever the sign is.
  std::optional<int> differenceSign;

  void show(int position, const StandingRow& row) {
    const int difference = row.goalDifference();
    const QString texts[] = {QString::number(position), QString::number(row.wins),     QString::number(row.losses),
                             QString::number(row.ties), QString::number(row.points()), goalDifferenceText(difference)};
    // Must stay in the same order as texts, since the loop pairs them by index: figures[3] takes
    // the points and figures[4] the goal difference.
    ui::ThemedText* views[] = {rank, figures[0], figures[1], figures[2], figures[3], figures[4]};
    // Only what changed is laid out and painted again.
    for (size_t i = 0; i < std::size(views); ++i) {
      if (views[i]->text() != texts[i]) views[i]->setText(texts[i]);
    }
    // The style depends on the sign alone. Going from +3 to +5 leaves it at 1 and only the text
    // changes; going from +1 to -2 turns 1 into -1 and the figure is restyled.
    const int sign = (difference > 0) - (difference < 0);
    if (sign != differenceSign) figures[4]->setStyle(leagueTextStyle(differenceText(difference)));
    differenceSign = sign;
  }
};

namespace {

// Builds the widgets for one line and leaves the figures to show(), so a new row and an updated
// one get their texts the same way. The rank shares the first cell with the avatar and name, which
// makes six cells for the six entries of kStandingColumns.
LeagueStandingsScreen::ShownRow standingRow(int rank, const StandingRow& row, const teams::Team* team) {
  LeagueStandingsScreen::ShownRow shown{.look = lookOf(row, team)};
  auto* cell = new QWidget;
  auto* layout = new QHBoxLayout(cell);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(10);
  shown.rank = leagueText({}, {.size = 12, .color = mutedColor, .mono = true});
  layout->addWidget(shown.rank);
  ui::InitialsAvatarOptions avatar{.size = 28};
  if (team) {
    const QColor color(team->jersey.accentHex);
    // An accent that QColor cannot parse falls back to black. Without a team the avatar keeps its
    // default background.
    avatar.background = color.isValid() ? color : QColor(Qt::black);
    avatar.photoUrl = team->photoUrl.value_or(QString());
  }
  layout->addWidget(new ui::InitialsAvatar(row.name, avatar));
  layout->addWidget(leagueText(row.name, {.size = 14, .weight = 600}), 1);
  // Created empty, in the order show() expects: W, L, T, PTS, GD.
  shown.figures = {leagueText({}), leagueText({}), leagueText({}), leagueText({}, {.weight = 700}), leagueText({})};
  std::vector<QWidget*> cells{cell};
  cells.insert(cells.end(), shown.figures.begin(), shown.figures.end());
  auto* table = new ui::PavTable(kStandingColumns, std::move(cells));
  table->setObjectName(QStringLiteral("standing_row"));
  shown.widget = table;
  shown.show(rank, row);
  return shown;
}

}  // namespace

// Builds the fixed frame alone: app bar, scroll area and the empty m_list. The content comes from
// render(), which can replace it without touching the frame.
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
  // m_wide is the layout last rendered, so dragging the window within one layout costs nothing and
  // only crossing kWideLayoutMinWidth rebuilds.
  if ((width() >= core::kWideLayoutMinWidth) != m_wide) rebuildNow();
}

// Defined here because the header only declares ShownRow, and destroying m_rows needs the complete
// type.
LeagueStandingsScreen::~LeagueStandingsScreen() = default;

// Empties the list and drops what pointed into it. The cleared m_tableKey cannot equal a key made
// by render(), which contains line breaks, so the next table is built from scratch.
void LeagueStandingsScreen::clearList() {
  core::ui::clearLayout(m_list);
  m_rows.clear();
  m_tableKey.clear();
  m_seedButton = nullptr;
  m_headerRow = nullptr;
}

// Goes through clearList(), so once the data is back the table is built anew. render() has emptied
// m_shown by then, and shown() is empty while the card is up.
void LeagueStandingsScreen::showCard(const QString& title, const QString& body) {
  clearList();
  m_list->addWidget(new ui::EmptyStateCard(title, body));
}

void LeagueStandingsScreen::showSpinner() {
  clearList();
  m_list->addWidget(new ui::PavSpinner, 0, Qt::AlignCenter);
}

// Expects m_shown to hold the new standings and teams to match it index for index. All checks come
// before the first change, so a false result leaves the old rows as they were.
bool LeagueStandingsScreen::moveRowsInPlace(const QString& tableKey, const std::vector<const teams::Team*>& teams) {
  // Equal sizes, together with the lookup of each id below, mean no built row is left over. With
  // no standings both are empty, the loops do nothing and the card already on the page stays.
  if (tableKey != m_tableKey || m_rows.size() != m_shown.size()) return false;
  for (size_t i = 0; i < m_shown.size(); ++i) {
    const auto row = m_rows.find(m_shown[i].teamId);
    if (row == m_rows.end() || row->second.look != lookOf(m_shown[i], teams[i])) return false;
  }
  // The rows follow the table's header, whatever the brackets above it take.
  const int firstRow = m_list->indexOf(m_headerRow) + 1;
  for (size_t i = 0; i < m_shown.size(); ++i) {
    ShownRow& row = m_rows.at(m_shown[i].teamId);
    // Working from the top, the places before i are already right. With firstRow 4 and rows A, B,
    // C becoming C, A, B, C moves from 6 to 4, which pushes A and B to 5 and 6, and nothing else
    // moves.
    if (m_list->indexOf(row.widget) != firstRow + int(i)) {
      // removeWidget() takes the row out of the layout but leaves its parent, so the widget
      // survives to be inserted again.
      m_list->removeWidget(row.widget);
      m_list->insertWidget(firstRow + int(i), row.widget);
    }
    row.show(int(i) + 1, m_shown[i]);
  }
  return true;
}

// Uses the season and rows of the last render. Opening the bracket is left to seedingChanged().
void LeagueStandingsScreen::seedPlayoffs() {
  platform::async::spawn(confirmSeedPlayoffs(this, m_orgId, m_chosen, m_shown), QStringLiteral("seed playoffs"));
}

void LeagueStandingsScreen::exportStandings() {
  platform::async::spawn(importing::exportStandingsCsv(this, container(), m_shown), QStringLiteral("export standings"));
}

// Always shown; narrow screens show the icon alone.
QWidget* LeagueStandingsScreen::exportButton() {
  const auto run = [this] { exportStandings(); };
  QWidget* button = nullptr;
  if (m_wide) {
    button = new ui::PavButton(QStringLiteral("Export"), run,
                               {.key = QStringLiteral("export_standings_button"),
                                .icon = QStringLiteral("share"),
                                .tier = ui::PavPillTier::outlined,
                                .height = 40,
                                .fontSize = 13});
  } else {
    button = new ui::PavIconButton(QStringLiteral("share"), run,
                                   {.tier = ui::PavPillTier::outlined, .tooltip = QStringLiteral("Export")});
  }
  button->setObjectName(QStringLiteral("export_standings_button"));
  return button;
}

// Errors are shown first. A state then counts only when it has finished loading and holds an id:
// the value may be missing, or be present with an empty optional inside, hence the two
// dereferences.
void LeagueStandingsScreen::seedingChanged(const platform::state::AsyncValue<std::optional<QString>>& state) {
  core::showErrorToUser(state, this, container());
  if (state.isLoading() || !state.value() || !*state.value()) return;
  pushLeagueRoute(this, QStringLiteral("org-bracket"), m_orgId, {{QStringLiteral("bracketId"), **state.value()}});
}

void LeagueStandingsScreen::render() {
  // render() runs many times, but one subscription is enough; it is kept in m_seeding.
  if (!m_seeding) {
    m_seeding =
        container().listen(seedPlayoffsProvider, [this](const auto*, const auto& next) { seedingChanged(next); });
  }
  m_wide = width() >= core::kWideLayoutMinWidth;
  // Cleared before any early return, so a card or spinner never leaves earlier standings behind in
  // shown(). The old widgets stay in m_rows for moveRowsInPlace() to reuse.
  m_shown.clear();
  m_chosen.reset();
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
    if (!seasons.value()) return showSpinner();
    for (const OrgSeason& season : *seasons.value()) {
      // m_seasonId holds a value here, so a season without an id cannot match.
      if (season.id == m_seasonId) chosen = season;
    }
  } else {
    if (current.hasError()) return showCard(failedTitle, failedBody);
    if (!current.value()) return showSpinner();
    chosen = *current.value();
  }
  // The providers below are keyed by the season's id, so it must be present from here on.
  if (!chosen || !chosen->id) {
    if (m_seasonId) {
      return showCard(QStringLiteral("That season isn't available."),
                      QStringLiteral("It may have been removed from the league."));
    }
    return showCard(QStringLiteral("No season yet."), QStringLiteral("Start a season to track standings."));
  }
  m_chosen = chosen;
  // A named season does not wait for the current one to load. Until it has, the page is drawn as
  // for a past season; when it arrives the flag changes tableKey and the page is built again.
  const bool isCurrent = current.value() && *current.value() && (*current.value())->id == chosen->id;
  const auto league = watch(organizationProvider(m_orgId));
  const bool archived = league.value() && league.value()->status == OrgStatus::archived;
  const auto games = watch(orgGamesProvider(m_orgId, *chosen->id));
  const auto teams = watch(orgTeamsProvider(m_orgId));
  // The season's brackets stay reachable once their page is left; one that
  // does not load is simply not offered. Only the current season's: the
  // bracket page draws no other.
  const auto brackets = watch(orgBracketsProvider(m_orgId, *chosen->id));
  QStringList bracketKey;
  if (brackets.value()) {
    for (const OrgBracket& bracket : *brackets.value()) bracketKey << bracket.id.value_or(QString()) << bracket.name;
  }
  // A failure wins over loading: if the games failed while the teams are still on their way, the
  // card is shown, not the spinner.
  if (games.hasError() || teams.hasError()) return showCard(failedTitle, failedBody);
  if (!games.value() || !teams.value()) return showSpinner();

  std::vector<std::pair<QString, QString>> names;
  for (const teams::Team& team : *teams.value()) {
    // In the current season each league team with an id gets a name entry, played or not. For a
    // past season with teamIds {a, b}, a team c that joined later is left out here.
    if (team.id && (isCurrent || chosen->teamIds.contains(*team.id))) names.emplace_back(*team.id, team.name);
  }
  m_shown = computeStandings(*games.value(), names);
  std::vector<const teams::Team*> shownTeams;
  // Keeps shownTeams parallel to m_shown, with null where no team matches. The pointers lead into
  // the local teams value, so they must not be stored beyond this call.
  for (const StandingRow& row : m_shown) {
    const teams::Team* team = nullptr;
    for (const teams::Team& candidate : *teams.value()) {
      if (candidate.id == row.teamId) team = &candidate;
    }
    shownTeams.push_back(team);
  }
  // A recorded result mostly moves figures: the rows built are kept and set.
  const QString tableKey = QStringList{*chosen->id,
                                       chosen->name,
                                       QString::number(isCurrent),
                                       QString::number(archived),
                                       QString::number(m_wide),
                                       QString::number(m_shown.empty()),
                                       bracketKey.join(u'\t')}
                               .join(u'\n');
  if (moveRowsInPlace(tableKey, shownTeams)) return;
  clearList();
  // Set after clearList(), which would otherwise wipe it and force a rebuild on each render.
  m_tableKey = tableKey;

  auto* toolbarBox = new QWidget;
  auto* toolbar = new QHBoxLayout(toolbarBox);
  toolbar->setContentsMargins(0, 0, 0, 0);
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
  // A playoff needs two sides, so with one team there is no button and m_seedButton stays null
  // from clearList().
  if (isCurrent && !archived && m_shown.size() >= 2) {
    // Narrow screens show the icon alone.
    const auto seed = [this] { seedPlayoffs(); };
    if (m_wide) {
      m_seedButton = new ui::PavButton(QStringLiteral("Seed playoffs"), seed,
                                       {.key = QStringLiteral("seed_playoffs_button"),
                                        .icon = QStringLiteral("account_tree"),
                                        .tier = ui::PavPillTier::outlined,
                                        .height = 40,
                                        .fontSize = 13});
    } else {
      m_seedButton =
          new ui::PavIconButton(QStringLiteral("account_tree"), seed,
                                {.tier = ui::PavPillTier::outlined, .tooltip = QStringLiteral("Seed playoffs")});
      m_seedButton->setObjectName(QStringLiteral("seed_playoffs_button"));
    }
    toolbar->addWidget(m_seedButton);
  }
  toolbar->addWidget(exportButton());
  m_list->addWidget(toolbarBox);
  m_list->addSpacing(18);
  if (isCurrent && brackets.value() && !brackets.value()->empty()) {
    for (const OrgBracket& bracket : *brackets.value()) {
      if (!bracket.id) continue;
      // Copied because the click handler outlives the loop and the brackets value it reads from.
      const QString bracketId = *bracket.id;
      auto* open = new ui::PavListRow(bracket.name, {.icon = QStringLiteral("account_tree"),
                                                     .value = QStringLiteral("View bracket"),
                                                     .action =
                                                         [this, bracketId] {
                                                           pushLeagueRoute(this, QStringLiteral("org-bracket"), m_orgId,
                                                                           {{QStringLiteral("bracketId"), bracketId}});
                                                         },
                                                     .bottomRule = true,
                                                     .chevron = true,
                                                     .sidePadding = false});
      open->setObjectName(QStringLiteral("open_bracket_row"));
      m_list->addWidget(open);
    }
    m_list->addSpacing(18);
  }
  if (m_shown.empty()) {
    m_list->addWidget(
        new ui::EmptyStateCard(QStringLiteral("No results recorded yet."),
                               QStringLiteral("Standings fill in as an org admin records final scores.")));
    m_list->addStretch(1);
    return;
  }
  // Shares kStandingColumns with the rows so that headings and figures line up. moveRowsInPlace()
  // counts row positions from this widget.
  m_headerRow = new ui::SortableHeaderRow({"TEAM", "W", "L", "T", "PTS", "GD"}, kStandingColumns, {});
  m_list->addWidget(m_headerRow);
  for (size_t i = 0; i < m_shown.size(); ++i) {
    ShownRow row = standingRow(int(i) + 1, m_shown[i], shownTeams[i]);
    m_list->addWidget(row.widget);
    // emplace() keeps the first entry for an id. If an id came twice, m_rows would be smaller than
    // m_shown and moveRowsInPlace() would refuse to reuse the rows.
    m_rows.emplace(m_shown[i].teamId, std::move(row));
  }
  // Takes up the spare height so the rows stay together at the top.
  m_list->addStretch(1);
}

}  // namespace qv::leagues
