#pragma once

#include <QString>
#include <vector>

#include "core/ui/navigation/team_tab.h"
#include "features/leagues/models/league_section.h"

namespace qv::leagues {

QString leagueSectionLabel(LeagueSection section);
QString leagueSectionIcon(LeagueSection section);
// The route that shows the section's page on its own ("league" for teams:
// the home itself).
QString leagueSectionRoute(LeagueSection section);
QString leagueNavGroupTitle(LeagueNavGroup group);

// The side menu's and the tools list's League group, in their order.
std::vector<LeagueSection> leagueMenuSections();

struct LeagueMenuInput {
  LeagueSection selected = LeagueSection::teams;
  int teamCount = 0;       // a badge on Teams when at least 1
  int pendingInvites = 0;  // a badge on Pending invites when at least 1
  std::function<void(LeagueSection)> onSelect;
};
// "League" then "Members", each item selecting its section.
std::vector<core::ui::SideMenuGroup> leagueMenuGroups(const LeagueMenuInput& input);

}  // namespace qv::leagues
