#pragma once

#include <QString>

#include "features/leagues/models/organization.h"
#include "platform/async/task.h"

namespace qv::platform::docdb {
class Database;
}

namespace qv::backend::leagues {

// What the caller is to a league: its owner (the league's ownerUid, or its
// creator while none is recorded), an admin (a readable record at
// admins/{uid} whose uid is the caller's), or nothing.
enum class LeagueRole { none, admin, owner };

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
platform::async::Task<CallerInLeague> requireLeagueOwner(platform::docdb::Database& trusted, QString orgId,
                                                         QString uid);

}  // namespace qv::backend::leagues
