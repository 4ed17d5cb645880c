/*
 * Holds the rules for the settings sections: their labels and icons, which of them are offered,
 * and which one is shown. The screen first asks for the offered list and then passes it on with
 * the user's selection, so both forms follow the same rules.
 */
#include "features/accounts/views/settings_hub/settings_section.h"

#include <algorithm>

namespace qv::accounts {

QString settingsSectionLabel(SettingsSection section) {
  switch (section) {
    case SettingsSection::appSettings: return QStringLiteral("App settings");
    case SettingsSection::notifications: return QStringLiteral("Notifications");
    case SettingsSection::blockedUsers: return QStringLiteral("Blocked users");
    case SettingsSection::teamProfile: return QStringLiteral("Team profile");
    case SettingsSection::teamSettings: return QStringLiteral("Team settings");
  }
  // Reached only by a value that is not one of the enum's names.
  return {};
}

QString settingsSectionIcon(SettingsSection section) {
  switch (section) {
    case SettingsSection::appSettings: return QStringLiteral("tune");
    case SettingsSection::notifications: return QStringLiteral("notifications_none");
    case SettingsSection::blockedUsers: return QStringLiteral("block");
    case SettingsSection::teamProfile: return QStringLiteral("badge");
    case SettingsSection::teamSettings: return QStringLiteral("group");
  }
  return {};
}

// Staff counts only together with a team: (false, true) gives three sections, (true, false) four
// and (true, true) five. The order here becomes the order in the menu.
std::vector<SettingsSection> offeredSettingsSections(bool hasTeam, bool staff) {
  std::vector<SettingsSection> offered{SettingsSection::appSettings, SettingsSection::notifications,
                                       SettingsSection::blockedUsers};
  if (hasTeam) {
    offered.push_back(SettingsSection::teamProfile);
    if (staff) offered.push_back(SettingsSection::teamSettings);
  }
  return offered;
}

SettingsSection shownSettingsSection(SettingsSection selected, const std::vector<SettingsSection>& offered) {
  return std::find(offered.begin(), offered.end(), selected) != offered.end() ? selected : SettingsSection::appSettings;
}

}  // namespace qv::accounts
