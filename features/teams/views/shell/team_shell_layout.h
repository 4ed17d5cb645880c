#pragma once

#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "core/ui/navigation/pav_top_bar.h"
#include "core/ui/navigation/team_tab.h"

namespace qv::core::ui {
class PavSideNav;
class PavTabBar;
}  // namespace qv::core::ui

namespace qv::teams {

class SideNavRow;

// What the team navigation shows around the content.
struct TeamShellChrome {
  std::vector<core::ui::TeamTab> tabs;  // every tab, in branch order
  std::optional<int> currentBranch;     // none: no tab is the current one
  bool settingsSelected = false;
  core::ui::PavTopBarOptions topBar;
  std::function<void(int branch)> onTap;
  std::function<void()> onSwitch;
  std::function<void()> onSettings;  // none: "Settings" does nothing
  // The way back to the pages the shell was pushed over; none when it
  // stands on its own.
  std::function<void()> onBack;
};

// The content framed by the team navigation: on wide widths a top bar over a
// side rail, a rule and the content; on narrow ones the content over a
// bottom tab bar of the first five tabs. Pushed over other pages, the shell
// leads back to them: an arrow in the top bar, or above the content. The
// content stays the same widget whichever frame holds it.
class TeamShellLayout : public QWidget {
  Q_OBJECT

 public:
  explicit TeamShellLayout(QWidget* content, QWidget* parent = nullptr);

  void setChrome(TeamShellChrome chrome);

  bool isWide() const { return m_wide; }
  QWidget* content() const { return m_content; }
  // The bars of the current frame; null when the frame has none.
  core::ui::PavTopBar* topBar() const { return m_topBar; }
  core::ui::PavSideNav* sideNav() const { return m_sideNav; }
  core::ui::PavTabBar* tabBar() const { return m_tabBar; }
  // The narrow frame's way back (the wide one's is the top bar's); null
  // without one.
  QWidget* backButton() const { return m_back; }
  SideNavRow* switchRow() const { return m_switchRow; }
  SideNavRow* settingsRow() const { return m_settingsRow; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void rebuild();
  void buildWide();
  void buildNarrow();

  QWidget* m_content;
  TeamShellChrome m_chrome;
  bool m_wide = false;
  std::vector<QWidget*> m_frame;
  core::ui::PavTopBar* m_topBar = nullptr;
  core::ui::PavSideNav* m_sideNav = nullptr;
  core::ui::PavTabBar* m_tabBar = nullptr;
  QWidget* m_back = nullptr;
  SideNavRow* m_switchRow = nullptr;
  SideNavRow* m_settingsRow = nullptr;
};

}  // namespace qv::teams
