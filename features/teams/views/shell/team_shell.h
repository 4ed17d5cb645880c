#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <set>
#include <vector>

#include <QWidget>

#include "features/leagues/models/organization.h"
#include "features/teams/models/team.h"
#include "features/teams/models/team_member.h"
#include "platform/state/async_value.h"
#include "platform/state/container.h"

namespace qv::platform::router {
class ShellNavigation;
}

namespace qv::leagues {
class TeamAnnouncementStrip;
class TeamDemoBanner;
}  // namespace qv::leagues

namespace qv::teams {

class TeamTabBar;

// The frame of a team's tab pages: the team navigation around the current
// branch, the unread marks cleared on every tab tap, switching to another
// team, and the way out, once, when the user is no longer on the team.
class TeamShell : public QWidget {
  Q_OBJECT

 public:
  using TeamEntered = std::function<void(platform::state::Container& container, const QString& teamId)>;

  TeamShell(platform::router::ShellNavigation& navigation, TeamEntered onTeamEntered, QWidget* parent = nullptr);

  const QString& teamId() const { return m_teamId; }
  // Branches still holding pages of the team shown before a switch.
  const std::set<int>& staleTabs() const { return m_staleTabs; }
  bool hasLeft() const { return m_hasLeft; }
  TeamTabBar* tabBar() const { return m_tabBar; }
  leagues::TeamDemoBanner* demoBanner() const { return m_demoBanner; }
  leagues::TeamAnnouncementStrip* announcementStrip() const { return m_announcements; }

  // A tap on the tab of branch `index`.
  void tapTab(int index);
  // Shows the tab of that route name for another team.
  void switchTeam(const QString& teamId, const QString& tab);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void followNavigation();
  void enterTeam();
  void onTeam(const platform::state::AsyncValue<Team>& team);
  void onMembership(const platform::state::AsyncValue<std::optional<TeamMember>>& membership);
  void leave();

  platform::router::ShellNavigation& m_navigation;
  TeamEntered m_onTeamEntered;
  TeamTabBar* m_tabBar;
  leagues::TeamDemoBanner* m_demoBanner;
  leagues::TeamAnnouncementStrip* m_announcements;
  QString m_teamId;
  std::optional<QString> m_teamName;
  bool m_hasLeft = false;
  std::set<int> m_staleTabs;
  bool m_entered = false;
  platform::state::ProviderSubscription<platform::state::AsyncValue<Team>> m_team;
  platform::state::ProviderSubscription<platform::state::AsyncValue<std::optional<TeamMember>>> m_membership;
  platform::state::ProviderSubscription<platform::state::AsyncValue<std::vector<leagues::Organization>>> m_leagues;
};

}  // namespace qv::teams
