#pragma once

#include "platform/router/route.h"

namespace qv::app {

// The settings area's pages: the settings screen (for a team when the path
// names one), app settings, about, notification settings and blocked users.
platform::router::PageBuilder settingsPage();
platform::router::PageBuilder appSettingsPage();
platform::router::PageBuilder aboutPage();
platform::router::PageBuilder notificationSettingsPage();
platform::router::PageBuilder blockedUsersPage();

}  // namespace qv::app
