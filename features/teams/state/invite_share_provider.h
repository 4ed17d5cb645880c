#pragma once

#include "platform/device/share_service.h"
#include "platform/state/providers.h"

namespace qv::teams {

platform::device::ShareService* desktopInviteShareService();

// Where an invite's share message goes (on the desktop, the clipboard);
// tests put a recording service in.
extern const platform::state::Provider<platform::device::ShareService*> inviteShareServiceProvider;

}  // namespace qv::teams
