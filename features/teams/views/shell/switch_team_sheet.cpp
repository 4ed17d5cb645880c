/*
 * Builds and opens a sheet for moving to another team, a league or the list of all teams.
 * showSwitchTeamSheet first settles the router, the pick callback and the state container from the
 * widget it is called with, then hands them to a sheet that is built later. The sheet's render
 * feeds the teams and leagues from their providers into the two lists, and a tapped row closes the
 * sheet before it acts. What must still be used after closing is therefore taken out of the sheet
 * beforehand.
 */
#include "features/teams/views/shell/switch_team_sheet.h"

#include <QVBoxLayout>
#include <stdexcept>

#include "core/ui/base/layout_clearing.h"
#include "core/ui/display/async_value_view.h"
#include "core/ui/layout/pav_hairline.h"
#include "core/ui/layout/pav_list_row.h"
#include "core/ui/layout/themed_text.h"
#include "core/ui/sheets/adaptive_sheet.h"
#include "core/ui/sheets/sheet_host.h"
#include "features/leagues/state/league_providers.h"
#include "features/teams/state/my_teams/my_teams_providers.h"
#include "features/teams/views/shell/league_link_row.h"
#include "features/teams/views/shell/team_pick_row.h"
#include "features/teams/views/shell/team_scope.h"
#include "platform/router/router.h"
#include "platform/router/router_view.h"
#include "platform/router/shell_navigation.h"

namespace qv::teams {

namespace state = platform::state;

// The team list starts in its loading state and the league block hidden, so the sheet is
// presentable before render first supplies data.
SwitchTeamSheet::SwitchTeamSheet(QString currentTeamId, std::function<void(const QString&)> onPick,
                                 platform::router::Router& router, QWidget* parent)
    : ConsumerWidget(parent),
      m_currentTeamId(std::move(currentTeamId)),
      m_onPick(std::move(onPick)),
      m_router(router),
      m_teams(new core::ui::AsyncValueView<std::vector<Team>>(
          state::AsyncValue<std::vector<Team>>::loading(),
          [this](const std::vector<Team>& teams) { return teamRows(teams); })),
      m_leagues(new QWidget) {
  setObjectName(QStringLiteral("switch_team_sheet"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 20, 0, 12);
  column->setSpacing(8);
  auto* title = new core::ui::ThemedText(QStringLiteral("Switch team"), [](const core::AppTheme& theme) {
    return theme.text.titleLarge.withColor(theme.scheme.onSurface);
  });
  title->setContentsMargins(20, 0, 20, 4);
  column->addWidget(title);
  column->addWidget(m_teams);
  new QVBoxLayout(m_leagues);
  m_leagues->layout()->setContentsMargins(0, 0, 0, 0);
  m_leagues->layout()->setSpacing(0);
  m_leagues->hide();
  column->addWidget(m_leagues);
  column->addWidget(new core::ui::PavHairline);
  auto* all = new core::ui::PavListRow(
      QStringLiteral("See all teams"),
      {.icon = QStringLiteral("grid_view"), .action = [this] { goNamed(QStringLiteral("teams")); }});
  all->setObjectName(QStringLiteral("switch_team_all_teams"));
  column->addWidget(all);
}

void SwitchTeamSheet::render() {
  m_teams->setValue(watch(myTeamsProvider));
  // A league list that has not loaded or failed shows no leagues.
  const auto mine = watch(leagues::myOrganizationsProvider);
  showLeagues(mine.value() ? *mine.value() : std::vector<leagues::Organization>{});
}

void SwitchTeamSheet::showLeagues(const std::vector<leagues::Organization>& list) {
  // An unchanged list keeps its rows instead of rebuilding them. The count check matters for an
  // empty list, which equals the initial m_shownLeagues: it passes through and merely clears and
  // hides the block.
  if (list == m_shownLeagues && m_leagues->layout()->count() > 0) return;
  m_shownLeagues = list;
  QLayout* rows = m_leagues->layout();
  core::ui::clearLayout(rows);
  // The hairline above the leagues lives in this block too, so hiding the block removes both the
  // line and the gap around it.
  m_leagues->setVisible(!list.empty());
  if (list.empty()) return;
  rows->addWidget(new core::ui::PavHairline);
  for (const leagues::Organization& league : list) {
    // A league without an id gets an empty one. The row's callback holds its own copy, because
    // `league` refers into a list that may be gone by the time of the tap.
    const QString orgId = league.id.value_or(QString());
    auto* row = new LeagueLinkRow(league, [this, orgId] { goNamed(QStringLiteral("league"), {{"orgId", orgId}}); });
    row->setObjectName(QStringLiteral("switch_team_league_") + orgId);
    rows->addWidget(row);
  }
}

QWidget* SwitchTeamSheet::teamRows(const std::vector<Team>& teams) {
  auto* rows = new QWidget;
  auto* column = new QVBoxLayout(rows);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  for (const Team& team : teams) {
    const QString teamId = team.id.value_or(QString());
    // The id is compared here, once per build of the rows, to mark the current team; the callback
    // needs just the id.
    auto* row = new TeamPickRow(team, teamId == m_currentTeamId, [this, teamId] { pick(teamId); });
    row->setObjectName(QStringLiteral("switch_team_row_") + teamId);
    column->addWidget(row);
  }
  return rows;
}

void SwitchTeamSheet::pick(const QString& teamId) {
  // The sheet goes with its host once closed: nothing of it is touched after.
  const bool other = teamId != m_currentTeamId;
  const std::function<void(const QString&)> onPick = m_onPick;
  core::ui::closeNearestSheet(this);
  // Picking the current team again does no more than close the sheet.
  if (other && onPick) onPick(teamId);
}

void SwitchTeamSheet::goNamed(const QString& name, const QMap<QString, QString>& parameters) {
  // m_router is a member of the sheet, so the reference is copied to the stack before closing; the
  // router itself does not belong to the sheet.
  platform::router::Router& router = m_router;
  core::ui::closeNearestSheet(this);
  router.goNamed(name, parameters);
}

namespace {

// The rows act themselves; what the sheet closes with is of no use.
platform::async::Task<> presentSwitchTeamSheet(QWidget* context, core::ui::SheetContentBuilder builder) {
  platform::async::Task<std::optional<QVariant>> shown = core::ui::showAdaptiveSheet(context, std::move(builder));
  co_await std::move(shown);
}

}  // namespace

void showSwitchTeamSheet(QWidget* context, const QString& currentTeamId, const QString& tab,
                         platform::router::Router* router) {
  const TeamScope* scope = TeamScope::find(context);
  // The scope's router wins even over one passed in by the caller. After that come the argument,
  // the router of the surrounding shell and finally the one showing the page; the first found is
  // used.
  if (scope && scope->router) router = scope->router;
  if (!router) {
    if (auto* navigation = platform::router::ShellNavigation::of(context)) router = &navigation->router();
  }
  // A page of the app's own router (the settings hub pushed over a team).
  if (!router) router = platform::router::routerOf(context);
  if (!router) throw std::logic_error("showSwitchTeamSheet: no router above this widget");
  std::function<void(const QString&)> onPick;
  if (scope && scope->onSwitch) {
    // The callback is copied out of the scope, so the sheet does not depend on the scope staying
    // in place while it is open. The tab is bound here too, which leaves the sheet dealing in team
    // ids alone.
    onPick = [onSwitch = scope->onSwitch, tab](const QString& teamId) { onSwitch(teamId, tab); };
  } else {
    onPick = [router, tab](const QString& teamId) { goToTeamTab(*router, teamId, tab); };
  }
  state::Container& container = state::containerOf(context);
  core::ui::SheetContentBuilder builder = [&container, currentTeamId, onPick, router] {
    auto* sheet = new SwitchTeamSheet(currentTeamId, onPick, *router);
    // The sheet is created without a parent, so it is given the caller's container explicitly
    // before it is handed over. The container is captured by reference and has to outlive the
    // sheet.
    state::provideContainer(sheet, container);
    return sheet;
  };
  platform::async::spawn(presentSwitchTeamSheet(context, std::move(builder)), QStringLiteral("switch team sheet"));
}

}  // namespace qv::teams
