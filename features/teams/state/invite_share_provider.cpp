#include "features/teams/state/invite_share_provider.h"

#include "platform/device/clipboard.h"
#include "platform/device/file_panels.h"

namespace qv::teams {

platform::device::ShareService* desktopInviteShareService() {
  // Kept for the program's life: a share may still run when a screen goes.
  static platform::device::SystemClipboard clipboard;
  static platform::device::DesktopShareService service(platform::device::desktopFilePanels(), clipboard);
  return &service;
}

const platform::state::Provider<platform::device::ShareService*> inviteShareServiceProvider(
    "inviteShareServiceProvider", [](platform::state::Ref&) { return desktopInviteShareService(); });

}  // namespace qv::teams
