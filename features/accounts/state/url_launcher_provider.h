#pragma once

#include "platform/device/url_launcher.h"
#include "platform/state/providers.h"

namespace qv::accounts {

// Opens web and mail addresses with the system; tests record them instead.
platform::device::UrlLauncher* desktopUrlLauncher();
extern const platform::state::Provider<platform::device::UrlLauncher*> urlLauncherProvider;

}  // namespace qv::accounts
