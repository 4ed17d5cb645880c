#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "core/ui/navigation/team_tab.h"
#include "features/accounts/views/settings_hub/settings_section.h"

namespace qv::accounts {

struct SettingsMenuInput {
  std::vector<SettingsSection> offered;
  SettingsSection shown = SettingsSection::appSettings;
  int blockedCount = 0;
  std::optional<QString> teamName;  // none while the team is not known
  std::function<void(SettingsSection)> onSelect;
  std::function<void()> onAbout;
};

// "You" with the sections of the user, then the team's group (titled with
// its name, "This team" while unknown) when it has entries.
std::vector<core::ui::SideMenuGroup> settingsMenuGroups(const SettingsMenuInput& input);
// "About Quorvale", never selected.
core::ui::SideMenuItem settingsMenuFooter(std::function<void()> onAbout);

}  // namespace qv::accounts
