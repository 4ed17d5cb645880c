#pragma once

#include <QString>
#include <optional>

#include "features/accounts/state/result_controller.h"
#include "features/teams/models/team_enums.h"
#include "platform/state/notifier.h"

namespace qv::teams {

// Creates a team for the signed-in user. The state's result is the new
// team's id, none until a creation succeeded.
class CreateTeamController : public accounts::ResultController<std::optional<QString>> {
 public:
  platform::state::AsyncValue<std::optional<QString>> build() override {
    return platform::state::AsyncValue<std::optional<QString>>::data(std::nullopt);
  }

  // createTeam with the name, sport and optional first season, then the
  // wait for the team in the user's document; logs "create_team" with the
  // sport's value name when it succeeded.
  platform::async::Task<> createTeamWithWait(QString name, std::optional<QString> seasonName, TeamSport sport);
};

extern const platform::state::NotifierProvider<CreateTeamController> createTeamProvider;

}  // namespace qv::teams
