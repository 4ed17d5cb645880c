#pragma once

#include <QString>
#include <array>
#include <optional>

namespace qv::teams {

// One tab of the team shell, in branch order.
struct TeamTabInfo {
  const char* routeName;
  const char* path;  // under /teams/:teamId
  const char* label;
  const char* icon;
  const char* selectedIcon;
  const char* unreadArea;  // null for tabs that never carry a badge
};

inline constexpr int kTeamTabCount = 6;
inline constexpr int kRosterTab = 0;
inline constexpr int kTeamHqTab = 5;

const std::array<TeamTabInfo, kTeamTabCount>& teamTabs();
// The branch index of a tab's route name; -1 for any other name.
int teamTabIndex(const QString& routeName);
// The route name of a branch, "roster" when there is none.
QString teamTabRouteName(std::optional<int> branch);

// Wide windows list Team HQ first: display position p shows this branch.
inline constexpr std::array<int, kTeamTabCount> kWideTabOrder{5, 0, 1, 2, 3, 4};
// The display position of a branch in the wide order; none for no branch.
std::optional<int> wideTabPosition(std::optional<int> branch);
// The narrow bar holds the first five tabs; Team HQ highlights Payments, and
// no branch highlights Roster.
inline constexpr int kNarrowTabCount = 5;
int narrowTabPosition(std::optional<int> branch);

}  // namespace qv::teams
