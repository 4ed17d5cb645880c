#pragma once

#include "backend/core/server_install.h"

namespace qv::backend::polls {

// The polls' server side: the access rules, the reminder callable and the
// keeper of every poll's tally.
void installPollsServer(ServerInstall& install);

}  // namespace qv::backend::polls
