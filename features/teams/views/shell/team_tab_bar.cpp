#include "features/teams/views/shell/team_tab_bar.h"

#include <QVBoxLayout>

#include "features/accounts/state/auth_state_providers.h"
#include "features/teams/state/team_providers.h"
#include "features/teams/state/team_unread_provider.h"
#include "features/teams/views/shell/switch_team_sheet.h"
#include "features/teams/views/shell/team_shell_layout.h"
#include "features/teams/views/shell/team_tabs.h"
#include "platform/router/router.h"

namespace qv::teams {

namespace {

std::vector<core::ui::TeamTab> tabsWith(const UnreadAreas& unread) {
  std::vector<core::ui::TeamTab> tabs;
  for (const TeamTabInfo& tab : teamTabs()) {
    const bool news = tab.unreadArea && unread.value(QString::fromLatin1(tab.unreadArea), false);
    tabs.push_back({.icon = QString::fromLatin1(tab.icon),
                    .selectedIcon = QString::fromLatin1(tab.selectedIcon),
                    .label = QString::fromLatin1(tab.label),
                    .badge = news ? std::optional<int>(1) : std::nullopt});
  }
  return tabs;
}

}  // namespace

TeamTabBar::TeamTabBar(TeamTabBarOptions options, QWidget* parent)
    : ConsumerWidget(parent), m_options(std::move(options)), m_layout(new TeamShellLayout(m_options.content)) {
  setObjectName(QStringLiteral("team_tab_bar"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(m_layout);
}

void TeamTabBar::setTeamId(const QString& teamId) {
  if (teamId == m_options.teamId) return;
  m_options.teamId = teamId;
  renderAgain();
}

void TeamTabBar::setCurrentBranch(std::optional<int> branch) {
  if (branch == m_options.currentBranch) return;
  m_options.currentBranch = branch;
  renderAgain();
}

void TeamTabBar::setBack(std::function<void()> onBack) {
  if (!onBack && !m_options.onBack) return;
  m_options.onBack = std::move(onBack);
  renderAgain();
}

void TeamTabBar::renderAgain() {
  // Before the first render there is nothing shown to bring up to date.
  if (m_rendered) rebuildNow();
}

void TeamTabBar::render() {
  m_rendered = true;
  const QString& teamId = m_options.teamId;
  UnreadAreas unread;
  if (const std::optional<QString> uid = watch(accounts::currentUidProvider)) {
    const auto areas = watch(teamUnreadProvider(teamId, *uid));
    if (const UnreadAreas* value = areas.value()) unread = *value;
  }
  core::ui::PavTopBarOptions topBar;
  const auto season = watch(currentSeasonProvider(teamId));
  if (season.value() && *season.value()) topBar.contextLabel = (*season.value())->name;
  const auto team = watch(teamProvider(teamId));
  if (team.value()) topBar.teamName = team.value()->name;
  topBar.userName = watch(accounts::currentDisplayNameProvider).value_or(QString());
  topBar.photoUrl = watch(accounts::currentPhotoUrlProvider).value_or(QString());
  topBar.onSwitch = [this] { openSwitchSheet(); };
  platform::router::Router* router = m_options.router;
  topBar.onLogo = [router] {
    if (router) router->goNamed(QStringLiteral("teams"));
  };
  m_layout->setChrome({.tabs = tabsWith(unread),
                       .currentBranch = m_options.currentBranch,
                       .settingsSelected = m_options.settingsSelected,
                       .topBar = std::move(topBar),
                       .onTap = m_options.onTap,
                       .onSwitch = [this] { openSwitchSheet(); },
                       .onSettings = m_options.onSettings,
                       .onBack = m_options.onBack});
}

void TeamTabBar::openSwitchSheet() {
  showSwitchTeamSheet(this, m_options.teamId, teamTabRouteName(m_options.currentBranch), m_options.router);
}

}  // namespace qv::teams
