#pragma once

#include <QString>
#include <vector>

#include "core/records/enum_names.h"

namespace qv::accounts {

// The pages of the settings screen, in menu order.
QV_ENUM(SettingsSection, appSettings, notifications, blockedUsers, teamProfile, teamSettings);

QString settingsSectionLabel(SettingsSection section);
QString settingsSectionIcon(SettingsSection section);

// The first three always; with a team its profile, and its settings for staff.
std::vector<SettingsSection> offeredSettingsSections(bool hasTeam, bool staff);
// The selection when it is offered, else the app settings.
SettingsSection shownSettingsSection(SettingsSection selected, const std::vector<SettingsSection>& offered);

}  // namespace qv::accounts
