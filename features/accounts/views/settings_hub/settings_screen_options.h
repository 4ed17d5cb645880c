#pragma once

#include <QString>
#include <functional>

#include "features/accounts/views/about/update_hooks.h"

class QWidget;

namespace qv::accounts {

// What the settings screen shows that other parts of the app build: the
// update state of the version footer, the notification settings in their
// hub form and the team's profile and settings pages, embedded.
struct SettingsScreenOptions {
  UpdateHooks updates;
  std::function<QWidget*()> notifications;
  std::function<QWidget*(const QString& teamId)> teamProfile;
  std::function<QWidget*(const QString& teamId)> teamSettings;
};

}  // namespace qv::accounts
