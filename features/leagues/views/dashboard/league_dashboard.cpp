/*
 * Shows a league's home: figures, teams and, on wide windows, a side panel with dues and admins.
 * LeagueDashboardHost watches the league and swaps between a spinner, an error card and the
 * LeagueDashboard, to which it passes the loaded league. The dashboard empties its column and
 * builds it again on each render, from the watched providers and from the search and filter held
 * in m_view. The search bar is the exception: it is taken out and put back, so it survives while
 * someone types. The host also lays the tour over the dashboard for a league without teams.
 */
#include "features/leagues/views/dashboard/league_dashboard.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/formatting/money_format.h"
#include "core/services/startup_providers.h"
#include "core/theme/theme_access.h"
#include "core/ui/avatars/initials_avatar.h"
#include "core/ui/base/layout_clearing.h"
#include "core/ui/controls/pav_button.h"
#include "core/ui/controls/pav_choice_pill.h"
#include "core/ui/controls/pav_icon_button.h"
#include "core/ui/display/async_value_view.h"
#include "core/ui/display/empty_state_card.h"
#include "core/ui/display/pav_spinner.h"
#include "core/ui/display/pav_table.h"
#include "core/ui/display/sortable_header_row.h"
#include "core/ui/fields/pav_text_field.h"
#include "core/ui/layout/pav_hairline.h"
#include "core/ui/layout/pav_hover_row.h"
#include "core/ui/layout/ruled_heading.h"
#include "core/ui/layout/themed_text.h"
#include "core/ui/layout/transparent_scroll_area.h"
#include "features/accounts/state/account_providers.h"
#include "features/accounts/state/clock_time.h"
#include "features/leagues/models/org_team_summary.h"
#include "features/leagues/state/league_providers.h"
#include "features/leagues/state/league_summary_providers.h"
#include "features/leagues/state/league_tour_flag.h"
#include "features/leagues/views/dashboard/league_tour_overlay.h"
#include "features/leagues/views/dashboard/team_actions_sheet.h"
#include "features/leagues/views/demo/demo_league_banner.h"
#include "features/leagues/views/league_avatar.h"
#include "features/leagues/views/league_view_parts.h"
#include "features/leagues/views/settings/league_lifecycle_sections.h"
#include "features/leagues/views/team_links/link_team_sheet.h"
#include "features/teams/views/common/sport_label.h"

namespace qv::leagues {

namespace {

namespace state = platform::state;
namespace ui = core::ui;

// The search bar shows from this many teams on.
constexpr int kSearchFromTeams = 8;
// The header row and the team rows share these widths, which keeps their columns aligned. The
// three fixed columns take 430 in all, and the unset first one gets what is left.
const std::vector<std::optional<double>> kTeamColumns{std::nullopt, 160.0, 90.0, 180.0};

// Text that QColor can't read, an empty string included, gives black, so the avatar still gets a
// valid colour.
QColor parsedHex(const QString& hex) {
  const QColor color(hex);
  return color.isValid() ? color : QColor(Qt::black);
}

ui::ThemeColor statusColor(OrgTeamStatus status) {
  switch (status) {
    case OrgTeamStatus::duesOverdue: return dangerColor;
    case OrgTeamStatus::dormant: return mutedColor;
    default: return accentColor;
  }
}

// A rounded tile with a figure over its label.
QWidget* statTile(const QString& figure, ui::ThemeColor color, const QString& label) {
  auto* content = new QWidget;
  auto* layout = new QVBoxLayout(content);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(2);
  layout->addWidget(leagueText(figure, {.size = 22, .weight = 700, .color = std::move(color)}));
  layout->addWidget(leagueText(label, {.size = 11.5, .color = mutedColor, .maxLines = 2}));
  // The tiles share one row height, so the stretch holds the figure and label at the top when a
  // neighbour's label wraps to two lines.
  layout->addStretch(1);
  return leagueTintedBox(content);
}

// Equal stretch gives the three tiles the same share of the width. The last figure turns to the
// danger colour from one overdue team on; at zero it keeps the default colour.
QWidget* statsTiles(const OrgDashboardStats& stats) {
  auto* row = new QWidget;
  row->setObjectName(QStringLiteral("league_stats_tiles"));
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(8);
  layout->addWidget(statTile(QString::number(stats.players), {},
                             QStringLiteral("players, ") + QString::number(stats.teams) + QStringLiteral(" teams")),
                    1);
  layout->addWidget(statTile(QString::number(stats.gamesThisWeek), accentColor, QStringLiteral("games this week")), 1);
  layout->addWidget(statTile(QString::number(stats.overdueTeams),
                             stats.overdueTeams >= 1 ? ui::ThemeColor(dangerColor) : ui::ThemeColor(),
                             QStringLiteral("teams w/ dues due")),
                    1);
  return row;
}

// Week 3 of a season with a week count of 12 reads "Week 3 of 12", and without a count just "Week
// 3". When no week number applies to the date, the text at the right stays empty and the name
// stands alone.
QWidget* seasonStrip(const OrgSeason& season, const core::DateTime& now) {
  auto* row = new QWidget;
  row->setObjectName(QStringLiteral("league_season_strip"));
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(leagueText(season.name.toUpper(), {.size = 10.5, .color = accentColor, .mono = true}), 1);
  const std::optional<int> week = seasonWeekNumber(season, now);
  QString right;
  if (week) {
    right = QStringLiteral("Week ") + QString::number(*week);
    if (season.weekCount) right += QStringLiteral(" of ") + QString::number(*season.weekCount);
  }
  auto* weekText = leagueText(right, {.size = 12, .color = mutedColor});
  weekText->setObjectName(QStringLiteral("league_season_week"));
  layout->addWidget(weekText);
  return row;
}

}  // namespace

// Sets up just the scrolling column; its content comes from render, which leaves the column blank
// until setLeague has been called.
LeagueDashboard::LeagueDashboard(QString orgId, bool wide, QWidget* parent)
    : ConsumerWidget(parent), m_orgId(std::move(orgId)), m_wide(wide), m_column(new QWidget) {
  setObjectName(QStringLiteral("league_dashboard"));
  m_layout = new QVBoxLayout(m_column);
  m_layout->setSpacing(0);
  m_scroll = ui::makeVerticalScrollArea(m_column);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(m_scroll);
}

// An equal league is ignored, so the host can call this on each of its renders without the column
// being rebuilt for nothing.
void LeagueDashboard::setLeague(const Organization& league) {
  if (m_league == league) return;
  m_league = league;
  rebuildNow();
}

// Called by the search field on each change. The rebuild filters the rows again but keeps the bar,
// because the total number of teams has not changed.
void LeagueDashboard::setSearch(const QString& text) {
  if (m_view.search == text) return;
  m_view.search = text;
  rebuildNow();
}

void LeagueDashboard::setFilter(std::optional<OrgTeamStatus> filter) {
  m_view.filter = filter;
  rebuildNow();
}

// Empties the column for the next render. The search bar is released but not deleted, because
// render may put the same one back with its typed text; until then m_search is the only hold on
// it.
void LeagueDashboard::clearContent() {
  // On wide layouts the search bar sits inside the list's column, which is
  // deleted below: it is taken out first so it outlives the render.
  if (m_search) m_search->setParent(nullptr);
  // takeAt hands the item over to the caller, so each one is deleted here, separately from the
  // widget it held. Spacers have no widget.
  while (QLayoutItem* item = m_layout->takeAt(0)) {
    QWidget* widget = item->widget();
    if (widget && widget == m_search) {
      widget->setParent(nullptr);
    } else {
      core::ui::discardWidget(widget);
    }
    delete item;
  }
}

// The four providers are watched before any early return, so a render that stops at an error or a
// spinner still depends on all of them. The admins' value is used later, in sidePanel, which only
// the wide form builds.
void LeagueDashboard::render() {
  const auto summaries = watch(orgTeamSummariesProvider(m_orgId));
  const auto stats = watch(orgDashboardStatsProvider(m_orgId));
  const auto season = watch(currentOrgSeasonProvider(m_orgId));
  watch(orgAdminsProvider(m_orgId));
  clearContent();
  if (!m_league) return;
  // An error counts once loading has ended. During a retry, teams that are still held stay on
  // show, and without them the spinner appears.
  if (summaries.hasError() && !summaries.isLoading()) {
    m_layout->addWidget(
        new ui::EmptyStateCard(QStringLiteral("The league's teams didn't load."), summaries.error()->message()));
    return;
  }
  if (!summaries.value()) {
    m_layout->addWidget(new ui::PavSpinner, 0, Qt::AlignCenter);
    return;
  }
  // Refers into the local summaries, which lives until render returns, so nothing here may keep it
  // longer. Rows copy the summary they need.
  const std::vector<OrgTeamSummary>& all = *summaries.value();
  const bool archived = m_league->status == OrgStatus::archived;
  if (all.empty()) {
    m_layout->setContentsMargins(20, 20, 20, 20);
  } else {
    m_layout->setContentsMargins(m_wide ? 32 : 20, m_wide ? 26 : 8, m_wide ? 32 : 20, m_wide ? 40 : 96);
  }
  QWidget* banner = nullptr;
  // Archived goes before demo: an archived demo league gets the archived banner alone.
  if (archived) {
    banner = new ArchivedLeagueBanner(false);
  } else if (m_league->demo) {
    banner = new DemoLeagueBanner(m_orgId, m_league->demoExpiresAt, m_wide);
  }
  if (banner) {
    m_layout->addWidget(banner);
    m_layout->addSpacing(all.empty() ? 24 : m_wide ? 20 : 16);
  }
  // Without teams there is nothing to search, so the bar goes, and both pointers are cleared with
  // it since the field lies inside the bar. An archived league also gets no import or link
  // buttons, and its text says why.
  if (all.empty()) {
    core::ui::discardWidget(m_search);
    m_search = nullptr;
    m_searchField = nullptr;
    m_rows.clear();
    ui::EmptyStateCard::Options options;
    if (!archived) options.actions.push_back(importButtons(true));
    const QString body = archived ? QStringLiteral("This league is archived, so it takes no new teams.")
                         : m_wide ? QStringLiteral(
                                        "Import a roster spreadsheet to add a season's worth at once, or "
                                        "link teams one at a time.")
                                  : QStringLiteral("Import a spreadsheet, or link teams one at a time.");
    auto* card = new ui::EmptyStateCard(QStringLiteral("No teams linked yet"), body, std::move(options));
    card->setObjectName(QStringLiteral("no_league_teams"));
    m_layout->addWidget(card);
    m_layout->addStretch(1);
    return;
  }
  const core::DateTime now = accounts::nowOn(*read(accounts::clockProvider));
  // A team must pass both tests to be listed: with "oak" typed and "Dormant" chosen, a team that
  // matches the text but has dues overdue is left out. Without a filter, the search alone decides.
  m_rows.clear();
  for (const OrgTeamSummary& summary : all) {
    if (!matchesTeamSearch(summary, m_view.search)) continue;
    if (m_view.filter && computeTeamStatus(summary, now) != *m_view.filter) continue;
    m_rows.push_back(summary);
  }
  // Eight teams bring up the bar and seven remove it. An existing bar is kept across renders, so
  // typing is not cut short, but it is replaced when the total changes, because its hint names the
  // number of teams. The total counts here, not the filtered rows; otherwise a narrow search would
  // remove its own bar.
  if (int(all.size()) >= kSearchFromTeams) {
    if (!m_search || m_searchCount != int(all.size())) {
      core::ui::discardWidget(m_search);
      m_search = searchBar(int(all.size()));
    }
  } else {
    core::ui::discardWidget(m_search);
    m_search = nullptr;
    m_searchField = nullptr;
  }
  // Empty until the stats have loaded. The views then show zeros, so the teams don't wait for the
  // figures.
  const std::optional<OrgDashboardStats> figures = stats.value() ? std::optional(*stats.value()) : std::nullopt;
  // Two cases become one here: a season that has not loaded and a league with no current season
  // both leave this empty, and the strip is left out.
  const std::optional<OrgSeason> current = season.value() ? *season.value() : std::nullopt;
  if (m_wide) {
    addWide(all, figures, !archived);
  } else {
    addNarrow(all, figures, current, !archived);
  }
  m_layout->addStretch(1);
}

// Notes the count it was built for, which render compares to decide on a new bar. The field starts
// with the current search, so a replaced bar still shows what was typed.
QWidget* LeagueDashboard::searchBar(int teamCount) {
  m_searchCount = teamCount;
  auto* bar = new QWidget;
  bar->setObjectName(QStringLiteral("team_search_bar"));
  auto* layout = new QVBoxLayout(bar);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(12);
  m_searchField = new ui::PavTextField(QStringLiteral("Search ") + teamCountText(teamCount),
                                       {.key = QStringLiteral("team_search"),
                                        .text = m_view.search,
                                        .onChanged = [this](const QString& text) { setSearch(text); }});
  layout->addWidget(m_searchField);
  auto* pills = new QHBoxLayout;
  pills->setSpacing(8);
  // An unset filter stands for all teams, so "All teams" is marked while m_view.filter is empty.
  const struct {
    const char* label;
    std::optional<OrgTeamStatus> filter;
  } choices[] = {
      {"All teams", std::nullopt}, {"Dues overdue", OrgTeamStatus::duesOverdue}, {"Dormant", OrgTeamStatus::dormant}};
  for (const auto& choice : choices) {
    // A copy for the lambda to hold by value, because the array of choices is gone once this
    // method returns.
    const std::optional<OrgTeamStatus> filter = choice.filter;
    auto* pill = new ui::PavChoicePill(QString::fromLatin1(choice.label), m_view.filter == filter,
                                       [this, filter] { setFilter(filter); });
    pill->setObjectName(QStringLiteral("team_filter_") + QString::fromLatin1(choice.label));
    pills->addWidget(pill);
  }
  pills->addStretch(1);
  layout->addLayout(pills);
  return bar;
}

// The form depends on the width and on whether the league has teams. Wide, the buttons keep their
// own width in a row; narrow with teams, they share the row equally and the first label shortens
// to "Import"; narrow without teams, they are stacked with full labels.
QWidget* LeagueDashboard::importButtons(bool noTeams) {
  auto* row = new QWidget;
  // The narrow empty state is too tight for two full labels side by side.
  const bool stacked = noTeams && !m_wide;
  // The cast gives both branches one type, as pointers to the two layout classes don't convert to
  // each other.
  QBoxLayout* layout = stacked ? static_cast<QBoxLayout*>(new QVBoxLayout(row)) : new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* button = new ui::PavButton(m_wide || noTeams ? QStringLiteral("Import teams") : QStringLiteral("Import"),
                                   [this] { pushLeagueRoute(this, QStringLiteral("org-import-teams"), m_orgId); },
                                   {.key = QStringLiteral("league_import_teams"),
                                    .icon = QStringLiteral("upload"),
                                    .height = 46,
                                    .fullWidth = !m_wide});
  layout->addWidget(button, m_wide ? 0 : 1);
  layout->setSpacing(m_wide ? 10 : 8);
  auto* link = new ui::PavButton(QStringLiteral("Link a team"), [this] { showLinkTeamSheet(this, m_orgId); },
                                 {.key = QStringLiteral("league_link_team"),
                                  .icon = QStringLiteral("link"),
                                  .tier = ui::PavPillTier::outlined,
                                  .height = 46,
                                  .fullWidth = !m_wide});
  layout->addWidget(link, m_wide ? 0 : 1);
  return row;
}

// Builds one team as a table row for the wide form or as a card for the narrow one. Both share the
// avatar, the actions button and the action that opens the roster, so a change to those reaches
// both forms.
QWidget* LeagueDashboard::teamRow(const OrgTeamSummary& summary, bool table) {
  const QString teamId = summary.team.id.value_or(QString());
  // An empty name counts as no manager, which changes the icon from the menu dots to "person_add"
  // and mutes the manager's cell.
  const bool hasManager = summary.managerName && !summary.managerName->isEmpty();
  auto* actions = new ui::PavIconButton(
      hasManager ? QStringLiteral("more_vert") : QStringLiteral("person_add"),
      [this, summary] { showTeamActions(this, m_orgId, summary); },
      {.size = 32, .tier = ui::PavPillTier::tinted, .iconSize = 18, .tooltip = QStringLiteral("Team actions")});
  actions->setObjectName(QStringLiteral("team_actions_button"));
  auto* avatar = new ui::InitialsAvatar(summary.team.name, {.background = parsedHex(summary.team.jersey.accentHex),
                                                            .size = table ? 32.0 : 36.0,
                                                            .photoUrl = summary.team.photoUrl.value_or(QString())});
  const auto open = [this, teamId] {
    pushLeagueRoute(this, QStringLiteral("roster"), QString(), {{QStringLiteral("teamId"), teamId}});
  };
  const OrgTeamStatus status = computeTeamStatus(summary, accounts::nowOn(*read(accounts::clockProvider)));
  QWidget* view = nullptr;
  if (table) {
    auto* team = new QWidget;
    auto* teamLayout = new QHBoxLayout(team);
    teamLayout->setContentsMargins(0, 0, 0, 0);
    teamLayout->setSpacing(10);
    teamLayout->addWidget(avatar);
    // Two lines: the flexible column is narrow beside the side menu and panel.
    teamLayout->addWidget(leagueText(summary.team.name, {.size = 14, .weight = 600, .maxLines = 2}), 1);
    // A failed load is tested first, so a team whose manager could not be read is not presented as
    // having none. The player count shows "-" for the same reason, as a 0 would look like an empty
    // roster.
    const QString manager = summary.loadFailed     ? QStringLiteral("Couldn't load")
                            : !summary.managerName ? QStringLiteral("- unlinked manager")
                                                   : *summary.managerName;
    auto* statusCell = new QWidget;
    auto* statusLayout = new QHBoxLayout(statusCell);
    statusLayout->setContentsMargins(0, 0, 0, 0);
    statusLayout->addWidget(
        leagueText(teamStatusText(status), {.size = 11, .color = statusColor(status), .mono = true}), 1);
    statusLayout->addWidget(actions);
    std::vector<QWidget*> cells{
        team,
        leagueText(
            manager,
            {.size = 13.5, .color = hasManager && !summary.loadFailed ? ui::ThemeColor() : ui::ThemeColor(mutedColor)}),
        leagueText(summary.loadFailed ? QStringLiteral("-") : QString::number(summary.playerCount), {.size = 13}),
        statusCell};
    view = new ui::PavTable(kTeamColumns, std::move(cells), {.action = open});
  } else {
    // The card's second line is coloured by the summary's overdue flag, while the table colours
    // its status cell by the computed status.
    view = leagueCardRow(
        avatar, leagueText(summary.team.name, {.size = 14.5, .weight = 600}),
        leagueText(teamSummaryLine(summary),
                   {.size = 12.5, .color = summary.overdue ? ui::ThemeColor(dangerColor) : ui::ThemeColor(mutedColor)}),
        actions, open);
  }
  view->setObjectName(QStringLiteral("league_team_row"));
  // Lets a row be traced back to its team, as each row has the same object name.
  view->setProperty("teamId", teamId);
  return view;
}

// One column from top to bottom: season, tiles, buttons, search and teams. The first and the
// search drop out when there is nothing to show, and the buttons when the league is archived.
void LeagueDashboard::addNarrow(const std::vector<OrgTeamSummary>& all, const std::optional<OrgDashboardStats>& stats,
                                const std::optional<OrgSeason>& season, bool showButtons) {
  (void)all;
  if (season) m_layout->addWidget(seasonStrip(*season, accounts::nowOn(*read(accounts::clockProvider))));
  m_layout->addSpacing(12);
  m_layout->addWidget(statsTiles(stats.value_or(OrgDashboardStats{})));
  if (showButtons) {
    m_layout->addSpacing(16);
    m_layout->addWidget(importButtons());
  }
  m_layout->addSpacing(22);
  if (m_search) {
    m_layout->addWidget(m_search);
    m_layout->addSpacing(14);
  }
  // Counts the rows left after search and filter: with 3 of 12 teams matching, it shows 3.
  m_layout->addWidget(new ui::PavSectionHeader(
      QStringLiteral("Teams"),
      {.trailing = leagueText(QString::number(m_rows.size()), {.size = 11, .color = mutedColor, .mono = true})}));
  m_layout->addSpacing(4);
  for (const OrgTeamSummary& summary : m_rows) m_layout->addWidget(teamRow(summary, false));
}

// The title line and its team count use the full list, so they stay the same while a search
// shortens the table below. The season is not shown in this form.
void LeagueDashboard::addWide(const std::vector<OrgTeamSummary>& all, const std::optional<OrgDashboardStats>& stats,
                              bool showButtons) {
  auto* header = new QWidget;
  auto* headerLayout = new QHBoxLayout(header);
  headerLayout->setContentsMargins(0, 0, 0, 0);
  headerLayout->setSpacing(14);
  headerLayout->addWidget(new LeagueAvatar(m_league->name, m_league->colorHex, m_league->logoUrl, 48));
  auto* titles = new QVBoxLayout;
  titles->setSpacing(4);
  titles->addWidget(leagueText(m_league->name, {.size = 26, .weight = 700}));
  // Reads 0 until the stats arrive. Exactly one player gives "1 PLAYER"; 0 and 2 both take the
  // plural.
  const int players = stats ? stats->players : 0;
  const QString line = teams::sportLabel(m_league->sport) + QStringLiteral(" · ") +
                       teamCountText(all.size()).toUpper() + QStringLiteral(" · ") + QString::number(players) +
                       (players == 1 ? QStringLiteral(" PLAYER") : QStringLiteral(" PLAYERS"));
  titles->addWidget(leagueText(line, {.size = 11, .color = mutedColor, .mono = true}));
  headerLayout->addLayout(titles, 1);
  if (showButtons) headerLayout->addWidget(importButtons());
  m_layout->addWidget(header);
  m_layout->addSpacing(22);
  m_layout->addWidget(new ui::PavHairline);
  m_layout->addSpacing(22);

  auto* parts = new QWidget;
  auto* partsLayout = new QHBoxLayout(parts);
  partsLayout->setContentsMargins(0, 0, 0, 0);
  partsLayout->setSpacing(36);
  auto* list = new QWidget;
  auto* listLayout = new QVBoxLayout(list);
  listLayout->setContentsMargins(0, 0, 0, 0);
  listLayout->setSpacing(0);
  // The bar becomes a child of the list here, which is deleted with the next render. That is why
  // clearContent has to take it out first.
  if (m_search) {
    listLayout->addWidget(m_search);
    listLayout->addSpacing(18);
  }
  listLayout->addWidget(new ui::SortableHeaderRow({"TEAM", "MANAGER", "PLAYERS", "STATUS"}, kTeamColumns, {}));
  for (const OrgTeamSummary& summary : m_rows) listLayout->addWidget(teamRow(summary, true));
  // Reached when search or filter leaves no rows, since render returns earlier for a league
  // without teams.
  if (m_rows.empty()) {
    listLayout->addSpacing(28);
    listLayout->addWidget(leagueText(QStringLiteral("No teams match that search."), {.color = mutedColor}));
  }
  listLayout->addStretch(1);
  partsLayout->addWidget(list, 1);
  // Top alignment keeps the panel at its own height beside a long list instead of spreading its
  // parts down the page.
  partsLayout->addWidget(sidePanel(stats), 0, Qt::AlignTop);
  m_layout->addWidget(parts);
}

// Dues with a link to the payments page, then the admins. Missing stats count as zeros, so the
// panel has its full form from the start and the amount turns to the danger colour from one cent
// on.
QWidget* LeagueDashboard::sidePanel(const std::optional<OrgDashboardStats>& stats) {
  auto* panel = new QWidget;
  panel->setObjectName(QStringLiteral("league_side_panel"));
  panel->setFixedWidth(300);
  auto* layout = new QVBoxLayout(panel);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(8);
  const OrgDashboardStats figures = stats.value_or(OrgDashboardStats{});
  auto* duesHeader = new ui::PavHoverRow(new ui::PavSectionHeader(QStringLiteral("Dues outstanding")), [this] {
    pushLeagueRoute(this, QStringLiteral("org-payments-rollup"), m_orgId);
  });
  duesHeader->setObjectName(QStringLiteral("league_dues_header"));
  layout->addWidget(duesHeader);
  layout->addWidget(
      leagueText(core::formatCents(figures.outstandingCents),
                 {.size = 26,
                  .weight = 700,
                  .color = figures.outstandingCents >= 1 ? ui::ThemeColor(dangerColor) : ui::ThemeColor()}));
  layout->addWidget(leagueText(QStringLiteral("across ") + QString::number(figures.overdueTeams) + QStringLiteral(" ") +
                                   (figures.overdueTeams == 1 ? QStringLiteral("team") : QStringLiteral("teams")) +
                                   QStringLiteral(" · marked-as-paid tracking, same as team dues - no real payment "
                                                  "processing yet"),
                               {.size = 12.5, .color = mutedColor, .maxLines = 0}));
  layout->addSpacing(14);
  layout->addWidget(new ui::PavSectionHeader(QStringLiteral("Admins")));
  const auto admins = watch(orgAdminsProvider(m_orgId));
  // Until the admins have loaded, or if loading fails with no value held, the heading and the
  // "Manage admins" button stand without rows between them.
  if (admins.value()) {
    int shown = 0;
    for (const OrgAdmin& admin : *admins.value()) {
      // The counter goes up after the test, so it is 0 to 3 for the four admins shown, and the
      // fifth ends the loop.
      if (shown++ == 4) break;
      auto* row = new QWidget;
      row->setObjectName(QStringLiteral("league_admin_row"));
      auto* rowLayout = new QHBoxLayout(row);
      rowLayout->setContentsMargins(0, 4, 0, 4);
      rowLayout->setSpacing(10);
      // An admin without a name gets "?" in the avatar and "Admin" as the text, so the row is
      // never blank.
      rowLayout->addWidget(new ui::InitialsAvatar(admin.displayName.value_or(QStringLiteral("?")), {.size = 28}));
      rowLayout->addWidget(leagueText(admin.displayName.value_or(QStringLiteral("Admin")), {.size = 13.5}), 1);
      const bool owner = admin.role == OrgAdminRole::owner;
      rowLayout->addWidget(leagueText(
          core::enumName(admin.role).toUpper(),
          {.size = 10.5, .color = owner ? ui::ThemeColor(accentColor) : ui::ThemeColor(mutedColor), .mono = true}));
      layout->addWidget(row);
    }
  }
  layout->addSpacing(8);
  layout->addWidget(new ui::PavButton(QStringLiteral("Manage admins"),
                                      [this] { pushLeagueRoute(this, QStringLiteral("org-admins"), m_orgId); },
                                      {.key = QStringLiteral("league_manage_admins"),
                                       .icon = QStringLiteral("manage_accounts"),
                                       .tier = ui::PavPillTier::outlined,
                                       .height = 36}));
  return panel;
}

LeagueDashboardHost::LeagueDashboardHost(QString orgId, bool wide, QWidget* parent)
    : ConsumerWidget(parent), m_orgId(std::move(orgId)), m_wide(wide) {
  setObjectName(QStringLiteral("league_dashboard_host"));
  // The dashboard, the spinner or error card and the tour share one grid cell, which lets them lie
  // over each other. Render relies on this layout being a QGridLayout when it casts it.
  auto* layout = new QGridLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  m_dashboard = new LeagueDashboard(m_orgId, m_wide);
  m_dashboard->hide();
  layout->addWidget(m_dashboard, 0, 0);
}

void LeagueDashboardHost::render() {
  const auto league = watch(organizationProvider(m_orgId));
  auto* grid = static_cast<QGridLayout*>(layout());
  // The value decides, not the error: if a reload fails while a league is still held, the
  // dashboard stays. The dashboard is hidden and not deleted, so its search and filter are there
  // when it comes back.
  if (!league.value()) {
    m_dashboard->hide();
    core::ui::discardWidget(m_state);
    m_state =
        league.hasError()
            ? static_cast<QWidget*>(new ui::EmptyStateCard(QStringLiteral("This league didn't load."),
                                                           QStringLiteral("Check your connection and try again.")))
            : static_cast<QWidget*>(new ui::PavSpinner);
    grid->addWidget(m_state, 0, 0, Qt::AlignCenter);
    return;
  }
  core::ui::discardWidget(m_state);
  m_state = nullptr;
  m_dashboard->setLeague(*league.value());
  m_dashboard->show();
  const qsizetype count = league.value()->teamIds.size();
  // The tour is considered once for each change in the number of teams, not on each render. With 0
  // teams it may open; once closed, later renders at 0 skip this block and it stays closed. Going
  // from 0 to 3 and back to 0 asks again, and then the stored flag decides.
  if (m_askedForCount != count) {
    m_askedForCount = count;
    if (count == 0 && !m_tour && !hasSeenOrgTour(read(core::sharedPreferencesProvider), m_orgId)) {
      showTour();
    }
  }
}

void LeagueDashboardHost::showTour() {
  m_tour = new LeagueTourOverlay(m_orgId, m_wide, [this] { hideTour(); });
  static_cast<QGridLayout*>(layout())->addWidget(m_tour, 0, 0);
  // Shares the dashboard's cell, so it must be raised to lie on top of it.
  m_tour->raise();
  m_tour->show();
}

// Runs from the overlay's own callback, so the overlay is hidden at once but deleted later, after
// its code has returned. Clearing the pointer makes a second call do nothing and lets showTour
// make a new one.
void LeagueDashboardHost::hideTour() {
  if (!m_tour) return;
  m_tour->hide();
  m_tour->deleteLater();
  m_tour = nullptr;
}

}  // namespace qv::leagues
