#pragma once

#include "backend/core/server_install.h"

namespace qv::backend::leagues {

// The leagues' server side: the access rules of organizations/** and the
// league callables (unlinkTeamFromOrganization; the admins and invites of
// admin_callables.h and org_invite_callables.h; createLeagueGame,
// deleteLeagueGame and recordGameResult; createDemoLeague and exitDemoLeague,
// with the sweep that clears out expired demos). They stand on league_roles.h (who the caller is to a
// league), audit_log.h (the activity log), league_errors.h (refusals the
// user reads) and invite_code_index.h (finding an invite by its code).
void installLeaguesServer(ServerInstall& install);

}  // namespace qv::backend::leagues
