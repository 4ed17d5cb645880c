#pragma once

namespace qv::platform::async {
class Clock;
}
namespace qv::platform::docdb {
class Rules;
}

namespace qv::backend::accounts {

// users/{uid}: its owner reads it and writes only the profile keys the app
// writes, the two sign-up stamps only as the server's time; teamIds, orgIds,
// role and managedTeamCount stay the backend's. Another person reads it only
// when sharing a team or league with its owner. Nobody lists users, and
// only the backend deletes one. `clock` is the one the database stamps
// server timestamps with.
void addUserDocumentRules(platform::docdb::Rules& rules, platform::async::Clock& clock);

}  // namespace qv::backend::accounts
