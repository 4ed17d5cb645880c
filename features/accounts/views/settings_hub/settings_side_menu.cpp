/*
 * Turns the offered sections into the groups of the side menu and makes the separate About entry.
 * It keeps no state: the screen calls it with new input on each wide render, and taps come back
 * through the callbacks in that input.
 */
#include "features/accounts/views/settings_hub/settings_side_menu.h"

namespace qv::accounts {

std::vector<core::ui::SideMenuGroup> settingsMenuGroups(const SettingsMenuInput& input) {
  core::ui::SideMenuGroup you{QStringLiteral("You"), {}};
  core::ui::SideMenuGroup team{input.teamName.value_or(QStringLiteral("This team")), {}};
  for (const SettingsSection section : input.offered) {
    core::ui::SideMenuItem item;
    item.icon = settingsSectionIcon(section);
    item.label = settingsSectionLabel(section);
    item.selected = section == input.shown;
    // The callback is copied because the item outlives the input, which is only a reference here.
    item.onTap = [select = input.onSelect, section] { select(section); };
    // With nobody blocked the count stays unset, so no 0 appears.
    if (section == SettingsSection::blockedUsers && input.blockedCount >= 1) item.count = input.blockedCount;
    if (section == SettingsSection::teamSettings) item.tag = QStringLiteral("MGR");
    const bool teamSection = section == SettingsSection::teamProfile || section == SettingsSection::teamSettings;
    (teamSection ? team : you).items.push_back(std::move(item));
  }
  std::vector<core::ui::SideMenuGroup> groups{std::move(you)};
  if (!team.items.empty()) groups.push_back(std::move(team));
  return groups;
}

core::ui::SideMenuItem settingsMenuFooter(std::function<void()> onAbout) {
  core::ui::SideMenuItem about;
  about.icon = QStringLiteral("info_outline");
  about.label = QStringLiteral("About Quorvale");
  about.onTap = std::move(onAbout);
  return about;
}

}  // namespace qv::accounts
