#pragma once

#include "backend/core/server_install.h"

namespace qv::backend::teams {

// The teams' server side: the team callables (create, invites, membership,
// roles, leaving, deleting, the photo, RSVP reminders) and the access rules
// of teams/**.
void installTeamsServer(ServerInstall& install);

}  // namespace qv::backend::teams
