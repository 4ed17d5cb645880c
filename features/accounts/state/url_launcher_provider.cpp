/*
 * Provides the desktop URL launcher through a provider, so readers of the provider need not name
 * the concrete class.
 */
#include "features/accounts/state/url_launcher_provider.h"

namespace qv::accounts {

platform::device::UrlLauncher* desktopUrlLauncher() {
  // Built on the first call and kept until the program ends; callers share it and must not delete
  // it.
  static platform::device::DesktopUrlLauncher launcher;
  return &launcher;
}

const platform::state::Provider<platform::device::UrlLauncher*> urlLauncherProvider("urlLauncherProvider",
                                                                                    [](platform::state::Ref&) {
                                                                                      return desktopUrlLauncher();
                                                                                    });

}  // namespace qv::accounts
