#pragma once

#include <QString>

#include "platform/docdb/rules.h"

namespace qv::backend::accounts {

// Whether the caller shares a team or a league with the user whose document
// `otherUser` is: the caller is a member of one of the user's teams
// (teams/{teamId}/members/{uid}), or an admin (organizations/{orgId}/admins/
// {uid}) of one of the user's leagues or of the league one of the user's
// teams belongs to (the team's orgId) while the user is a member of that
// team. The one place that decides who may read another person's profile.
bool sharesTeamOrLeague(const platform::docdb::AccessRequest& request, const QString& callerUid,
                        const platform::docdb::Map& otherUser);

}  // namespace qv::backend::accounts
