#pragma once

#include "backend/core/server_install.h"

namespace qv::backend::importing {

// The import's server side: importTeamPlayers. The games import writes
// events as a client, under the team rules of events.
void installImportServer(ServerInstall& install);

}  // namespace qv::backend::importing
