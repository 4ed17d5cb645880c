#pragma once

#include <QString>

#include "features/leagues/models/league_role.h"
#include "features/leagues/models/organization.h"
#include "platform/async/task.h"

namespace qv::platform::docdb {
class Database;
}

namespace qv::backend::leagues {

using qv::leagues::LeagueRole;

struct CallerInLeague {
  qv::leagues::Organization organization;
  LeagueRole role = LeagueRole::none;
};

// The league and the caller's role in it; failLeagueNotFound when the
// league document is missing or does not read.
platform::async::Task<CallerInLeague> callerInLeague(platform::docdb::Database& trusted, QString orgId, QString uid);
// The same, refused with failNotLeagueAdmin unless the caller is an admin
// or the owner, and with failNotLeagueOwner unless the owner.
platform::async::Task<CallerInLeague> requireLeagueAdmin(platform::docdb::Database& trusted, QString orgId,
                                                         QString uid);
// An admin's league, refused with failLeagueArchived unless it is active.
platform::async::Task<CallerInLeague> requireActiveLeagueAdmin(platform::docdb::Database& trusted, QString orgId,
                                                               QString uid);
platform::async::Task<CallerInLeague> requireLeagueOwner(platform::docdb::Database& trusted, QString orgId,
                                                         QString uid);

}  // namespace qv::backend::leagues
