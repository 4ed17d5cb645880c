#include "features/accounts/state/url_launcher_provider.h"

namespace qv::accounts {

platform::device::UrlLauncher* desktopUrlLauncher() {
  static platform::device::DesktopUrlLauncher launcher;
  return &launcher;
}

}  // namespace qv::accounts
