#include "features/teams/state/invite_info_provider.h"

#include "features/teams/state/team_repository_providers.h"

namespace qv::teams {

platform::async::Task<InviteInfo> inviteInfoOf(platform::state::Ref& ref, QString code) {
  // Read before the call: the container may be gone when it answers.
  const TeamFunctionsRepository functions = ref.read(teamFunctionsRepositoryProvider);
  co_return co_await functions.getInviteInfo(code);
}

const platform::state::FutureProvider<InviteInfo>::Family<QString> inviteInfoProvider("inviteInfoProvider",
                                                                                      inviteInfoOf);

}  // namespace qv::teams
