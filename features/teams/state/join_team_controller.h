#pragma once

#include <QString>
#include <functional>
#include <optional>

#include "features/accounts/state/result_controller.h"
#include "features/teams/data/team_function_results.h"

namespace qv::teams {

// Redeems invite codes. The state's result is the last join, none before.
class JoinTeamController : public accounts::ResultController<std::optional<JoinResult>> {
 public:
  platform::state::AsyncValue<std::optional<JoinResult>> build() override {
    return platform::state::AsyncValue<std::optional<JoinResult>>::data(std::nullopt);
  }

  // redeemInvite, then the wait for the team in the user's document, then
  // `clearPendingInvite` (the remembered join location is done with); logs
  // "join_team" when it succeeded.
  platform::async::Task<> redeemInviteCode(QString code, std::function<void()> clearPendingInvite);
};

extern const platform::state::NotifierProvider<JoinTeamController> joinTeamProvider;

}  // namespace qv::teams
