#pragma once

#include "core/composition/client_install.h"

namespace qv::chat {

// The chat's client side: it takes the lineups the schedule shares.
void installChatClient(core::ClientInstall& install);

}  // namespace qv::chat
