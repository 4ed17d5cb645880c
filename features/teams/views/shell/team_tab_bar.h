#pragma once

#include <QString>
#include <functional>
#include <optional>

#include "platform/state/consumer_widget.h"

namespace qv::platform::router {
class Router;
}

namespace qv::teams {

class TeamShellLayout;

struct TeamTabBarOptions {
  QString teamId;
  QWidget* content = nullptr;  // taken over by the bar's layout
  std::function<void(int branch)> onTap;
  // None: the rail selects nothing, the narrow bar Roster.
  std::optional<int> currentBranch;
  bool settingsSelected = false;
  std::function<void()> onSettings;  // none: "Settings" does nothing
  // The logo and the switch-team sheet navigate with it.
  platform::router::Router* router = nullptr;
  std::function<void()> onBack;  // none: no way back shown
};

// The team navigation around `content`: the tabs with their unread badges,
// and on wide widths the top bar with the season, team and user.
class TeamTabBar : public platform::state::ConsumerWidget {
  Q_OBJECT

 public:
  explicit TeamTabBar(TeamTabBarOptions options, QWidget* parent = nullptr);

  void setTeamId(const QString& teamId);
  void setCurrentBranch(std::optional<int> branch);
  void setBack(std::function<void()> onBack);
  TeamShellLayout* shellLayout() const { return m_layout; }

 protected:
  void render() override;

 private:
  void renderAgain();
  void openSwitchSheet();

  TeamTabBarOptions m_options;
  TeamShellLayout* m_layout;
  bool m_rendered = false;
};

}  // namespace qv::teams
