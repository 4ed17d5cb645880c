#include "features/teams/views/shell/team_tabs.h"

#include <algorithm>

#include "features/teams/models/team_paths.h"

namespace qv::teams {

const std::array<TeamTabInfo, kTeamTabCount>& teamTabs() {
  static const std::array<TeamTabInfo, kTeamTabCount> tabs{{
      {"roster", "roster", "Roster", "people_outline", "groups", nullptr},
      {"schedule", "schedule", "Schedule", "calendar_today", "calendar_month", kScheduleArea},
      {"chat", "chat", "Chat", "chat_bubble_outline", "chat_bubble", kChatArea},
      {"polls", "polls", "Polls", "insert_chart_outlined", "poll", kPollsArea},
      {"payments", "payments", "Payments", "payments", "payments", kPaymentsArea},
      {"teamHq", "hq", "Team HQ", "space_dashboard", "dashboard", nullptr},
  }};
  return tabs;
}

int teamTabIndex(const QString& routeName) {
  const auto& tabs = teamTabs();
  for (int i = 0; i < kTeamTabCount; ++i) {
    if (routeName == QLatin1String(tabs[size_t(i)].routeName)) return i;
  }
  return -1;
}

QString teamTabRouteName(std::optional<int> branch) {
  const int index = branch && *branch >= 0 && *branch < kTeamTabCount ? *branch : kRosterTab;
  return QString::fromLatin1(teamTabs()[size_t(index)].routeName);
}

std::optional<int> wideTabPosition(std::optional<int> branch) {
  if (!branch) return std::nullopt;
  const auto found = std::find(kWideTabOrder.begin(), kWideTabOrder.end(), *branch);
  if (found == kWideTabOrder.end()) return std::nullopt;
  return int(found - kWideTabOrder.begin());
}

int narrowTabPosition(std::optional<int> branch) { return std::clamp(branch.value_or(0), 0, kNarrowTabCount - 1); }

}  // namespace qv::teams
