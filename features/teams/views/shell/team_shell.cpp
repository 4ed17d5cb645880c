/*
 * Wraps a team's tab pages with a tab bar, a demo banner and league announcements, and keeps them
 * all on the team named in the route. The team id flows one way: a switch navigates, the
 * navigation reports its new state, and followNavigation then updates the widgets and enters the
 * team. Entering subscribes to the team and the user's membership, and either of these can end in
 * leave(), which goes to the team list with a message. Entering waits for the first show.
 */
#include "features/teams/views/shell/team_shell.h"

#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "core/errors/snackbar_service.h"
#include "features/accounts/state/auth_state_providers.h"
#include "features/leagues/state/demo_league_controllers.h"
#include "features/leagues/state/league_providers.h"
#include "features/leagues/views/announcements/team_league_announcements_view.h"
#include "features/leagues/views/demo/team_demo_banner.h"
#include "features/teams/state/membership_providers.h"
#include "features/teams/state/team_providers.h"
#include "features/teams/state/team_repository_providers.h"
#include "features/teams/views/shell/team_scope.h"
#include "features/teams/views/shell/team_tab_bar.h"
#include "features/teams/views/shell/team_tabs.h"
#include "platform/router/router.h"
#include "platform/router/shell_navigation.h"

namespace qv::teams {

namespace {

namespace async = platform::async;
namespace state = platform::state;

const QString kTeamIdParameter = QStringLiteral("teamId");

// A negative index means that no tab is current: -1 gives nullopt, 0 gives the first tab.
std::optional<int> branchOf(int index) { return index >= 0 ? std::optional<int>(index) : std::nullopt; }

// Holds the repository in its own frame for as long as the mark takes.
async::Task<> markAreaRead(TeamRepository repository, QString teamId, QString uid, QString area) {
  async::Task<> marking = repository.markAreaRead(std::move(teamId), std::move(uid), std::move(area));
  co_await std::move(marking);
}

// The user still sees a team they are no member of through one of their
// leagues it belongs to; the league list counts as empty until it loads.
bool seenThroughLeague(state::Container& container, const std::optional<QString>& orgId) {
  // Without this check a team with no league would match a league with no id, as two empty
  // optionals compare equal.
  if (!orgId) return false;
  const auto mine = container.read(leagues::myOrganizationsProvider);
  if (!mine.value()) return false;
  return std::any_of(mine.value()->begin(), mine.value()->end(),
                     [&](const leagues::Organization& league) { return league.id == orgId; });
}

// Pushed over other pages (a league's), the shell leads back to them.
std::function<void()> wayBack(platform::router::ShellNavigation& navigation) {
  // An empty function stands for having no way back. Otherwise the callback holds the router and
  // not the navigation.
  if (!navigation.isOverPages()) return {};
  platform::router::Router* router = &navigation.router();
  return [router] { router->pop(); };
}

}  // namespace

TeamShell::TeamShell(platform::router::ShellNavigation& navigation, TeamEntered onTeamEntered, QWidget* parent)
    : QWidget(parent),
      m_navigation(navigation),
      m_onTeamEntered(std::move(onTeamEntered)),
      m_teamId(navigation.state().pathParameter(kTeamIdParameter)) {
  setObjectName(QStringLiteral("team_shell"));
  platform::router::Router& router = navigation.router();
  // The content column: the league's announcements above the current tab's
  // page, which fills the rest (Team HQ shows them itself).
  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  m_demoBanner = new leagues::TeamDemoBanner(m_teamId);
  column->addWidget(m_demoBanner);
  m_announcements = new leagues::TeamAnnouncementStrip(m_teamId);
  column->addWidget(m_announcements);
  column->addWidget(&navigation, 1);

  m_tabBar =
      new TeamTabBar({.teamId = m_teamId,
                      .content = content,
                      .onTap = [this](int index) { tapTab(index); },
                      .currentBranch = branchOf(navigation.currentIndex()),
                      .onSettings =
                          [this, &router] {
                            // m_teamId is read at the tap, so this opens the settings of the team
                            // shown then, even after a switch.
                            router.pushNamed(QStringLiteral("team-settings-hub"), {{kTeamIdParameter, m_teamId}});
                          },
                      .router = &router,
                      .onBack = wayBack(navigation)});
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(m_tabBar);

  // Views may copy the scope's callback and call it later, as the switch-team sheet does; once the
  // shell is gone the call does nothing.
  QPointer<TeamShell> self(this);
  TeamScope::provide(this, {.onSwitch =
                                [self](const QString& teamId, const QString& tab) {
                                  if (self) self->switchTeam(teamId, tab);
                                },
                            .router = &router});
  // Set by hand for the starting tab, since the signal below reports later changes.
  m_announcements->setStandingAside(navigation.currentIndex() == kTeamHqTab);
  connect(&navigation, &platform::router::ShellNavigation::currentIndexChanged, this, [this](int index) {
    m_tabBar->setCurrentBranch(branchOf(index));
    m_announcements->setStandingAside(index == kTeamHqTab);
  });
  connect(&navigation, &platform::router::ShellNavigation::stateChanged, this, &TeamShell::followNavigation);
  connect(&navigation, &platform::router::ShellNavigation::overPagesChanged, this,
          [this] { m_tabBar->setBack(wayBack(m_navigation)); });
}

void TeamShell::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // A widget can be shown many times; m_entered lets just the first show enter the team. Later
  // teams are entered through followNavigation.
  if (!m_entered) enterTeam();
}

void TeamShell::followNavigation() {
  const QString teamId = m_navigation.state().pathParameter(kTeamIdParameter);
  // The state also changes within one team, which must not subscribe again. Before the first show
  // just the id and widgets are updated, and showEvent enters whichever team is current by then.
  if (teamId == m_teamId) return;
  m_teamId = teamId;
  m_teamName.reset();  // the previous team's name is not this team's
  m_tabBar->setTeamId(teamId);
  m_demoBanner->setTeamId(teamId);
  m_announcements->setTeamId(teamId);
  if (m_entered) enterTeam();
}

void TeamShell::enterTeam() {
  state::Container& container = state::containerOf(this);
  // Kept loaded, so the membership check finds the leagues already there.
  if (!m_entered) m_leagues = container.listen(leagues::myOrganizationsProvider, [](const auto*, const auto&) {});
  m_entered = true;
  m_team = container.listen(teamProvider(m_teamId), [this](const state::AsyncValue<Team>*,
                                                           const state::AsyncValue<Team>& team) { onTeam(team); });
  m_membership = container.listen(
      myMembershipOnTeamProvider(m_teamId),
      [this](const state::AsyncValue<std::optional<TeamMember>>*,
             const state::AsyncValue<std::optional<TeamMember>>& membership) { onMembership(membership); });
  // The callback runs on a later turn of the event loop with the id captured now, so it reports
  // the team that was entered even if the shell has moved on. With `this` as context it is dropped
  // along with the shell.
  const QString teamId = m_teamId;
  QTimer::singleShot(0, this, [this, teamId] {
    if (m_onTeamEntered) m_onTeamEntered(state::containerOf(this), teamId);
  });
}

void TeamShell::onTeam(const state::AsyncValue<Team>& team) {
  if (team.hasError()) {
    leave();
  } else if (const Team* value = team.value()) {
    // Remembered because leave() needs the name when the team itself can no longer be loaded.
    m_teamName = value->name;
  }
}

void TeamShell::onMembership(const state::AsyncValue<std::optional<TeamMember>>& membership) {
  const std::optional<TeamMember>* member = membership.value();
  // No value yet decides nothing, and a member found means all is well. Just a loaded answer of
  // "no member" goes on to the league check.
  if (!member || *member) return;
  state::Container& container = state::containerOf(this);
  const state::AsyncValue<Team> team = container.read(teamProvider(m_teamId));
  const std::optional<QString> orgId = team.value() ? team.value()->orgId : std::nullopt;
  if (seenThroughLeague(container, orgId)) return;
  leave();
}

void TeamShell::leave() {
  // Ending a demo takes its teams away on purpose; "Exit demo" goes on itself.
  if (m_hasLeft || leagues::isExitingDemo(state::containerOf(this))) return;
  // Signing out takes the membership away too; that is no leaving, and the
  // sign-in redirect takes the page away.
  if (!state::containerOf(this).read(accounts::currentUidProvider)) return;
  // A failed team and a lost membership can both report the same departure; the flag keeps it to
  // one navigation and one message.
  m_hasLeft = true;
  const QString name = m_teamName.value_or(QStringLiteral("that team"));
  // After the build that told us; not at all once the shell is gone.
  QTimer::singleShot(0, this, [this, name] {
    state::Container& container = state::containerOf(this);
    // Container and window are looked up before navigating, which may take this shell away; the
    // message afterwards relies on them and the captured name.
    const QPointer<QWidget> window = this->window();
    m_navigation.router().goNamed(QStringLiteral("teams"));
    core::showSnackbar(container, window.data(),
                       {.text = QStringLiteral("You're no longer on ") + name, .type = core::SnackBarType::info});
  });
}

void TeamShell::tapTab(int index) {
  if (index < 0 || index >= kTeamTabCount) return;
  const TeamTabInfo& tab = teamTabs()[size_t(index)];
  state::Container& container = state::containerOf(this);
  if (tab.unreadArea) {
    // Marking as read needs a signed-in user and runs on its own, so the tab opens without waiting
    // for it.
    if (const std::optional<QString> uid = container.read(accounts::currentUidProvider)) {
      async::spawn(
          markAreaRead(container.read(teamRepositoryProvider), m_teamId, *uid, QString::fromLatin1(tab.unreadArea)),
          QStringLiteral("mark team area read"));
    }
  }
  // The branch of a stale tab may still hold the previous team's page, so its first tap goes by
  // route name with the current id. Erasing returns 1 that time and 0 on the next tap, which then
  // returns to the branch as it was left.
  if (m_staleTabs.erase(index) > 0) {
    m_navigation.router().goNamed(QString::fromLatin1(tab.routeName), {{kTeamIdParameter, m_teamId}});
    return;
  }
  m_navigation.goBranch(index);
}

// Marks the tabs other than the one being opened as stale: with `kept` at 1, tab 0 and those from
// 2 up. If `kept` matches no tab, they are all marked. m_teamId is left alone here, as it changes
// when the navigation reports the new route.
void TeamShell::switchTeam(const QString& teamId, const QString& tab) {
  const int kept = teamTabIndex(tab);
  m_staleTabs.clear();
  for (int i = 0; i < kTeamTabCount; ++i) {
    if (i != kept) m_staleTabs.insert(i);
  }
  goToTeamTab(m_navigation.router(), teamId, tab);
}

}  // namespace qv::teams
