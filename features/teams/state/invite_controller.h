#pragma once

#include <QString>
#include <optional>

#include "features/accounts/state/result_controller.h"
#include "features/teams/models/team_role.h"

namespace qv::teams {

// The invite the controller issued last: its code and, for an e-mail
// invite, the address it went to.
struct IssuedInvite {
  QString code;
  std::optional<QString> email;

  bool operator==(const IssuedInvite&) const = default;
};

// Issues invites. Not keyed by team: the invite screen and the team
// settings' invite section show the same held invite while either watches.
class InviteController : public accounts::ResultController<std::optional<IssuedInvite>> {
 public:
  platform::state::AsyncValue<std::optional<IssuedInvite>> build() override {
    return platform::state::AsyncValue<std::optional<IssuedInvite>>::data(std::nullopt);
  }

  // createInvite; an e-mail invite when an address is given.
  platform::async::Task<> issueInvite(QString teamId, TeamRole role, std::optional<QString> email);
};

extern const platform::state::NotifierProvider<InviteController> inviteProvider;

}  // namespace qv::teams
