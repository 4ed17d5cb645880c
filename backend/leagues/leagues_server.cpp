#include "backend/leagues/leagues_server.h"

#include "backend/leagues/league_rules.h"

namespace qv::backend::leagues {

void installLeaguesServer(ServerInstall& install) { addLeagueRules(install.rules); }

}  // namespace qv::backend::leagues
