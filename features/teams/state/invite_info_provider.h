#pragma once

#include <QString>

#include "features/teams/data/team_function_results.h"
#include "platform/state/providers.h"

namespace qv::teams {

platform::async::Task<InviteInfo> inviteInfoOf(platform::state::Ref& ref, QString code);

// What getInviteInfo says of a code, looked up once per watch of the code as
// given (the server matches it whatever its letter case); the callable's
// error when it fails. Works signed out.
extern const platform::state::FutureProvider<InviteInfo>::Family<QString> inviteInfoProvider;

}  // namespace qv::teams
