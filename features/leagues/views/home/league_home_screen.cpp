/*
 * Runs a league's home screen in two forms, chosen by width, and leaves it when the league is
 * lost. Each render starts the listeners once, builds the frame anew if the form changed, offers
 * the picker if the number of leagues changed, and in the wide form brings the menu's badges up to
 * date. Selecting a section swaps the page and forces a render, which then makes a menu with the
 * new selection. Both listeners end in leaveFor, which decides whether a loss is real before it
 * moves to My teams. The selection is kept outside the frame, so it survives a rebuild.
 */
#include "features/leagues/views/home/league_home_screen.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

#include "core/errors/snackbar_service.h"
#include "core/theme/theme_access.h"
#include "core/ui/base/layout_clearing.h"
#include "core/ui/controls/pav_icon_button.h"
#include "core/ui/controls/pav_text_button.h"
#include "core/ui/navigation/side_menu.h"
#include "features/accounts/state/auth_state_providers.h"
#include "features/leagues/state/demo_league_controllers.h"
#include "features/leagues/state/league_providers.h"
#include "features/leagues/state/league_summary_providers.h"
#include "features/leagues/state/org_settings_actions.h"
#include "features/leagues/views/dashboard/league_dashboard.h"
#include "features/leagues/views/home/league_picker_sheet.h"
#include "features/leagues/views/home/league_section_page.h"
#include "features/leagues/views/home/league_sections.h"
#include "features/leagues/views/home/league_switcher_title.h"
#include "features/leagues/views/league_section_switcher.h"
#include "features/leagues/views/league_view_parts.h"
#include "platform/router/router.h"
#include "platform/router/router_view.h"

namespace qv::leagues {

namespace {

namespace state = platform::state;
namespace ui = core::ui;

// Held while the user document is not known.
bool holdsLeague(const state::AsyncValue<std::optional<accounts::FirestoreUser>>& user, const QString& orgId) {
  // Counting an unknown user as holding the league keeps a load or a sign-out from looking like a
  // lost right.
  if (!user.value() || !*user.value()) return true;
  return (*user.value())->orgIds.contains(orgId);
}

}  // namespace

// Only the empty outer layout is made here; the frame waits for the first render, when the width
// decides the form.
LeagueHomeScreen::LeagueHomeScreen(QString orgId, LeagueHomeHooks hooks, QWidget* parent)
    : ConsumerWidget(parent), m_orgId(std::move(orgId)), m_hooks(std::move(hooks)) {
  setObjectName(QStringLiteral("league_home_screen"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
}

// In the narrow form only the choice is stored, and build uses it when the window next becomes
// wide. The early return on the same section keeps the page and its state.
void LeagueHomeScreen::select(LeagueSection section) {
  if (section == m_selected) return;
  m_selected = section;
  if (!m_wide) return;
  auto* rowLayout = static_cast<QHBoxLayout*>(m_row->layout());
  core::ui::discardWidget(m_page);
  m_page = new LeagueSectionPage(m_orgId, section, m_hooks);
  rowLayout->addWidget(m_page, 1);
  // No real count is negative, so this pair makes replaceMenu build a new menu even though the
  // counts have not changed; the old one still marks the former section.
  m_menuBadges = {-1, -1};
  rebuildNow();
}

// Saved at the first showing only, however often the screen is hidden and shown again.
void LeagueHomeScreen::showEvent(QShowEvent* event) {
  ConsumerWidget::showEvent(event);
  if (m_surfaceSaved) return;
  m_surfaceSaved = true;
  if (m_hooks.saveLeagueSurface) m_hooks.saveLeagueSurface(container());
}

void LeagueHomeScreen::render() {
  listen();
  const bool wide = width() >= core::kWideLayoutMinWidth;
  if (!m_built || wide != m_wide) {
    m_wide = wide;
    m_built = true;
    build();
  }
  const auto mine = watch(myOrganizationsProvider);
  const int count = mine.value() ? int(mine.value()->size()) : 0;
  // The count starts unset, so the first render passes even with 0 while the list loads. Later
  // renders offer the picker again only when the number differs, as from 0 to 2.
  if (m_leagueCount != count) {
    m_leagueCount = count;
    offerPicker(count);
  }
  if (!m_wide) return;
  // A list still loading or failed counts as empty.
  const auto summaries = watch(orgTeamSummariesProvider(m_orgId));
  const auto invites = watch(orgPendingInvitesProvider(m_orgId));
  replaceMenu(summaries.value() ? int(summaries.value()->size()) : 0,
              invites.value() ? int(invites.value()->size()) : 0);
}

void LeagueHomeScreen::resizeEvent(QResizeEvent* event) {
  ConsumerWidget::resizeEvent(event);
  // Only crossing the limit rebuilds: 840 to 839 does, 900 to 1000 does not.
  if (m_built && (width() >= core::kWideLayoutMinWidth) != m_wide) rebuildNow();
}

void LeagueHomeScreen::build() {
  core::ui::discardWidget(m_frame);
  // These all pointed into the discarded frame, so they are cleared before the new form sets the
  // ones it has.
  m_row = nullptr;
  m_menu = nullptr;
  m_page = nullptr;
  m_dashboard = nullptr;
  m_tools = nullptr;
  m_menuBadges = {-1, -1};

  m_title = new LeagueSwitcherTitle(m_orgId, m_wide, m_hooks);
  std::vector<QWidget*> actions;
  auto* myTeams =
      new ui::PavTextButton(QStringLiteral("My teams"),
                            [this] {
                              // My teams is a start page of its own, with no way back.
                              if (platform::router::Router* router = platform::router::routerOf(this))
                                router->goNamed(QStringLiteral("teams"));
                            },
                            {.key = QStringLiteral("league_my_teams"), .height = 36, .fontSize = m_wide ? 13.0 : 12.5});
  actions.push_back(myTeams);
  if (!m_wide) {
    m_tools = new ui::PavIconButton(QStringLiteral("tune"),
                                    [this] { pushLeagueRoute(this, QStringLiteral("league-tools"), m_orgId); },
                                    {.size = 40, .tooltip = QStringLiteral("League tools")});
    m_tools->setObjectName(QStringLiteral("league_tools_button"));
    actions.push_back(m_tools);
  }
  m_frame = new QWidget;
  auto* column = new QVBoxLayout(m_frame);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(leagueAppBar(m_title, std::move(actions)));
  if (m_wide) {
    m_row = new QWidget;
    provideLeagueSectionSwitcher(m_row, {.home = this, .select = [this](LeagueSection section) { select(section); }});
    auto* rowLayout = new QHBoxLayout(m_row);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    rowLayout->setSpacing(0);
    // The page goes in alone; render adds the menu in front of it through replaceMenu once the
    // counts are read.
    m_page = new LeagueSectionPage(m_orgId, m_selected, m_hooks);
    rowLayout->addWidget(m_page, 1);
    column->addWidget(m_row, 1);
  } else {
    m_dashboard = new LeagueDashboardHost(m_orgId, false);
    column->addWidget(m_dashboard, 1);
  }
  layout()->addWidget(m_frame);
}

void LeagueHomeScreen::replaceMenu(int teamCount, int pendingInvites) {
  // Equal counts keep the menu that is there, so renders for other reasons do not rebuild it.
  if (m_menuBadges == std::pair(teamCount, pendingInvites)) return;
  m_menuBadges = {teamCount, pendingInvites};
  LeagueMenuInput input{.selected = m_selected,
                        .teamCount = teamCount,
                        .pendingInvites = pendingInvites,
                        .onSelect = [this](LeagueSection section) { select(section); }};
  auto* menu = new ui::SideMenu(QStringLiteral("League"), leagueMenuGroups(input));
  menu->setObjectName(QStringLiteral("league_side_menu"));
  menu->setFixedWidth(ui::SideMenu::kWidth);
  auto* rowLayout = static_cast<QHBoxLayout*>(m_row->layout());
  if (m_menu) {
    delete rowLayout->replaceWidget(m_menu, menu);  // the old widget's item is ours to free
    // The old menu may be the one whose click is still running, through onSelect and select, so
    // its deletion waits for the event loop.
    m_menu->hide();
    m_menu->deleteLater();
  } else {
    rowLayout->insertWidget(0, menu);
  }
  m_menu = menu;
}

void LeagueHomeScreen::listen() {
  if (m_leagueWatch) return;
  m_leagueWatch = container().listen(organizationProvider(m_orgId), [this](const auto*, const auto& next) {
    // An error still held while a reload runs is not taken as the loss of the league.
    if (next.hasError() && !next.isLoading()) leaveFor(QStringLiteral("This league is no longer available."));
  });
  m_userWatch = container().listen(accounts::currentUserStreamProvider, [this](const auto* before, const auto& next) {
    // Only the step from holding to not holding counts, so a user who never had the league in the
    // list is not sent away by this listener.
    if (before && holdsLeague(*before, m_orgId) && !holdsLeague(next, m_orgId))
      leaveFor(QStringLiteral("You're no longer an admin of this league."));
  });
}

void LeagueHomeScreen::leaveFor(const QString& message) {
  // Leaving or deleting from the settings goes to My teams itself, with no
  // word of a loss: while its call runs, and once it has moved the router
  // away from this league (the home is then on its way out).
  if (m_left || isExitingDemo(container()) || read(orgSettingsProvider(m_orgId)).isLoading()) return;
  // Signing out is no loss of the league: the app goes to sign-in itself.
  if (!read(accounts::currentUidProvider)) return;
  platform::router::Router* router = platform::router::routerOf(this);
  const QString league = QStringLiteral("/organizations/") + m_orgId;
  // Without a router the league's own path stands in, so the message still shows. The separators
  // below keep "/organizations/o10" from passing as a page of o1.
  const QString at = router ? router->location() : league;
  if (at != league && !at.startsWith(league + u'/') && !at.startsWith(league + u'?')) return;
  // Set before the message and the move, so the other listener cannot report the same loss a
  // second time.
  m_left = true;
  core::showSnackbar(container(), this, core::errorSnackbarMessage(message));
  if (router) router->goNamed(QStringLiteral("teams"));
}

void LeagueHomeScreen::offerPicker(int leagueCount) {
  if (leagueCount < 2) return;
  const std::optional<QString> last = m_hooks.lastViewedLeague ? m_hooks.lastViewedLeague(container()) : std::nullopt;
  // A remembered league means the user has chosen before: this league becomes the last viewed and
  // no picker opens.
  if (last) {
    if (m_hooks.saveLastViewedLeague) m_hooks.saveLastViewedLeague(container(), m_orgId);
    return;
  }
  // After the current frame, while the screen is still shown.
  QTimer::singleShot(0, this, [this] {
    // The screen may have been hidden or left since the timer was set, and the list is read afresh
    // for the same reason.
    if (!isVisible() || m_left) return;
    const auto mine = container().read(myOrganizationsProvider);
    if (!mine.value()) return;
    platform::async::spawn(showLeaguePicker(this, m_orgId, *mine.value(), m_hooks), QStringLiteral("league picker"));
  });
}

}  // namespace qv::leagues
