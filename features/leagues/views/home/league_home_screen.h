#pragma once

#include <QPointer>
#include <QString>
#include <optional>

#include "features/accounts/models/firestore_user.h"
#include "features/leagues/models/league_section.h"
#include "features/leagues/models/organization.h"
#include "features/leagues/views/home/league_home_hooks.h"
#include "platform/state/consumer_widget.h"

namespace qv::core::ui {
class SideMenu;
}

namespace qv::leagues {

class LeagueDashboardHost;
class LeagueSectionPage;
class LeagueSwitcherTitle;

// Where a league's admins run it. From 840 wide: the side menu of the
// league's sections beside the selected section's page; narrower: the
// dashboard, with the other sections behind the "League tools" button.
// The selected section lives as long as the screen. It leaves for My teams
// when the league is gone or no longer among the user's leagues.
class LeagueHomeScreen : public platform::state::ConsumerWidget {
  Q_OBJECT

 public:
  LeagueHomeScreen(QString orgId, LeagueHomeHooks hooks, QWidget* parent = nullptr);

  bool isWide() const { return m_wide; }
  LeagueSection selected() const { return m_selected; }
  void select(LeagueSection section);
  core::ui::SideMenu* sideMenu() const { return m_menu; }         // null when narrow
  LeagueSectionPage* sectionPage() const { return m_page; }       // null when narrow
  LeagueDashboardHost* dashboard() const { return m_dashboard; }  // the narrow body, else null
  QWidget* toolsButton() const { return m_tools; }                // null when wide
  LeagueSwitcherTitle* title() const { return m_title; }

 protected:
  void render() override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void build();
  void takeBackSection();
  void replaceMenu(int teamCount, int pendingInvites);
  void listen();
  void leaveFor(const QString& message);
  void offerPicker(int leagueCount);

  QString m_orgId;
  LeagueHomeHooks m_hooks;
  LeagueSection m_selected = LeagueSection::teams;
  bool m_wide = false;
  bool m_built = false;
  bool m_left = false;
  bool m_surfaceSaved = false;
  std::optional<int> m_leagueCount;
  QPointer<QWidget> m_window;  // watched for widening while a page covers the home
  QWidget* m_frame = nullptr;
  QWidget* m_row = nullptr;
  LeagueSwitcherTitle* m_title = nullptr;
  QWidget* m_tools = nullptr;
  core::ui::SideMenu* m_menu = nullptr;
  LeagueSectionPage* m_page = nullptr;
  LeagueDashboardHost* m_dashboard = nullptr;
  std::pair<int, int> m_menuBadges{-1, -1};
  std::optional<platform::state::ProviderSubscription<platform::state::AsyncValue<Organization>>> m_leagueWatch;
  std::optional<
      platform::state::ProviderSubscription<platform::state::AsyncValue<std::optional<accounts::FirestoreUser>>>>
      m_userWatch;
};

}  // namespace qv::leagues
