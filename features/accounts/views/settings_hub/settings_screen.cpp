/*
 * Lays out the settings in one of two forms and switches between them as the width crosses the
 * wide minimum. A render works out the offered sections and the shown one, rebuilds the frame only
 * if the form changed, then either passes the staff flag to the hub or fills the wide row with a
 * page and a fresh menu. Menu taps go through select(), which stores the choice and renders again.
 * The chosen section lives outside the frame, so it outlasts a change of form.
 */
#include "features/accounts/views/settings_hub/settings_screen.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/theme/theme_access.h"
#include "core/ui/base/layout_clearing.h"
#include "core/ui/navigation/side_menu.h"
#include "features/accounts/state/auth_state_providers.h"
#include "features/accounts/views/app_settings/app_settings_view.h"
#include "features/accounts/views/blocked_users/blocked_users_view.h"
#include "features/accounts/views/settings_frame/titled_page.h"
#include "features/accounts/views/settings_hub/settings_hub.h"
#include "features/accounts/views/settings_hub/settings_side_menu.h"
#include "features/teams/state/membership_providers.h"
#include "features/teams/state/team_providers.h"
#include "features/teams/views/shell/team_tab_bar.h"
#include "platform/router/router.h"
#include "platform/router/router_view.h"

namespace qv::accounts {

namespace {

// The routes of the team's tabs, by branch.
const char* const kTabRoutes[] = {"roster", "schedule", "chat", "polls", "payments", "teamHq"};

}  // namespace

SettingsScreen::SettingsScreen(std::optional<QString> teamId, SettingsScreenOptions options, QWidget* parent)
    : ConsumerWidget(parent), m_teamId(std::move(teamId)), m_options(std::move(options)) {
  setObjectName(QStringLiteral("settings_screen"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
}

// Stores the choice even if it is not offered; render() works out what to show, so a section that
// is offered again later comes back.
void SettingsScreen::select(SettingsSection section) {
  m_selected = section;
  rebuildNow();
}

void SettingsScreen::render() {
  const bool staff = m_teamId ? watch(teams::amTeamStaffProvider(*m_teamId)) : false;
  const std::vector<SettingsSection> offered = offeredSettingsSections(m_teamId.has_value(), staff);
  const SettingsSection shown = shownSettingsSection(m_selected, offered);
  const bool wide = width() >= core::kWideLayoutMinWidth;
  // The frame is made on the first render and when the form changes; other renders keep it, and
  // with it the hub or the page the user is in.
  if (!m_built || wide != m_wide) {
    clear();
    m_wide = wide;
    m_built = true;
    if (wide) {
      buildWide();
    } else {
      buildNarrow(staff);
    }
  }
  if (!m_wide) {
    // A hub that was kept has to learn of a changed role here, since its constructor ran only
    // once.
    m_hub->setStaff(staff);
    m_shown = shown;
    // The narrow form has no row, page or menu, so the code below must not run.
    return;
  }
  // The page is replaced only when the section changes; a new blocked count or team name leaves it
  // alone.
  if (!m_page || shown != m_shown) {
    core::ui::discardWidget(m_page);
    m_page = makeSectionPage(shown);
    static_cast<QHBoxLayout*>(m_row->layout())->addWidget(m_page, 1);
  }
  m_shown = shown;

  const platform::state::AsyncValue<std::optional<FirestoreUser>> user = watch(currentUserStreamProvider);
  SettingsMenuInput input;
  input.offered = offered;
  input.shown = shown;
  // Zero while the user is loading or absent, which leaves the menu entry without a count.
  input.blockedCount = user.value() && *user.value() ? int((*user.value())->blockedUids.size()) : 0;
  if (m_teamId) {
    const auto team = watch(teams::teamProvider(*m_teamId));
    if (team.value()) input.teamName = team.value()->name;
  }
  input.onSelect = [this](SettingsSection section) { select(section); };
  input.onAbout = [this] { openAbout(); };
  auto* menu =
      new core::ui::SideMenu(QStringLiteral("Settings"), settingsMenuGroups(input), settingsMenuFooter(input.onAbout));
  menu->setFixedWidth(core::ui::SideMenu::kWidth);
  auto* rowLayout = static_cast<QHBoxLayout*>(m_row->layout());
  if (m_menu) {
    delete rowLayout->replaceWidget(m_menu, menu);  // the old widget's item is ours to free
    // This render may have been started by a tap on an entry of the old menu, so deleting it at
    // once would destroy the widget whose handler is still running.
    m_menu->deleteLater();
    m_menu->hide();
  } else {
    // The page was added first, so index 0 is needed to put the menu before it.
    rowLayout->insertWidget(0, menu);
  }
  m_menu = menu;
}

void SettingsScreen::resizeEvent(QResizeEvent* event) {
  ConsumerWidget::resizeEvent(event);
  // With a minimum of 840, going from 900 to 850 does nothing and going from 850 to 800 rebuilds.
  // Before the first render there is no form to compare with.
  if (m_built && (width() >= core::kWideLayoutMinWidth) != m_wide) rebuildNow();
}

// The row, menu and page sit inside the frame, and the hub is the frame itself, so their pointers
// must be dropped with it.
void SettingsScreen::clear() {
  core::ui::discardWidget(m_frame);
  m_frame = nullptr;
  m_row = nullptr;
  m_menu = nullptr;
  m_page = nullptr;
  m_hub = nullptr;
}

// Leaves the row empty; render() adds the page and the menu.
void SettingsScreen::buildWide() {
  m_row = new QWidget();
  auto* rowLayout = new QHBoxLayout(m_row);
  rowLayout->setContentsMargins(0, 0, 0, 0);
  rowLayout->setSpacing(0);
  if (m_teamId) {
    teams::TeamTabBarOptions bar;
    bar.teamId = *m_teamId;
    bar.content = m_row;
    bar.onTap = [this](int branch) { goToTab(branch); };
    bar.settingsSelected = true;
    bar.router = platform::router::routerOf(this);
    m_frame = new teams::TeamTabBar(std::move(bar));
  } else {
    m_frame = new TitledPage(QStringLiteral("Settings"), m_row);
  }
  layout()->addWidget(m_frame);
}

void SettingsScreen::buildNarrow(bool staff) {
  m_hub = new SettingsHub(m_teamId, staff);
  m_frame = m_hub;
  layout()->addWidget(m_frame);
}

// Returns a widget in every case: a builder that is not set, or that returns null, gives an empty
// page. The team id is dereferenced without a check because the team sections are offered only
// with a team.
QWidget* SettingsScreen::makeSectionPage(SettingsSection section) {
  QWidget* page = nullptr;
  switch (section) {
    case SettingsSection::appSettings: page = new AppSettingsView(true, m_options.updates); break;
    case SettingsSection::notifications:
      if (m_options.notifications) page = m_options.notifications();
      break;
    case SettingsSection::blockedUsers: page = new BlockedUsersView(true); break;
    case SettingsSection::teamProfile:
      if (m_options.teamProfile) page = m_options.teamProfile(*m_teamId);
      break;
    case SettingsSection::teamSettings:
      if (m_options.teamSettings) page = m_options.teamSettings(*m_teamId);
      break;
  }
  if (!page) page = new QWidget();
  page->setProperty("settingsSection", core::enumName(section));
  return page;
}

void SettingsScreen::openAbout() {
  if (platform::router::Router* router = platform::router::routerOf(this)) router->pushNamed(QStringLiteral("about"));
}

// Branch 2 leads to "chat"; -1 or 6 is outside the six routes and is ignored. Only the team's tab
// bar calls this, so the team id is set.
void SettingsScreen::goToTab(int branch) {
  platform::router::Router* router = platform::router::routerOf(this);
  if (!router || branch < 0 || branch >= int(std::size(kTabRoutes))) return;
  router->replace(
      router->namedLocation(QString::fromLatin1(kTabRoutes[branch]), {{QStringLiteral("teamId"), *m_teamId}}));
}

}  // namespace qv::accounts
