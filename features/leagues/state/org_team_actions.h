#pragma once

#include <QString>

#include "platform/async/task.h"
#include "platform/state/notifier.h"

namespace qv::leagues {

// What a league's admins do to one of its teams from the dashboard.
class OrgTeamActions : public platform::state::ActionController {
 public:
  // Takes the team out of the league through unlinkTeamFromOrganization;
  // true unless it failed (the failure stays in the state).
  platform::async::Task<bool> unlinkTeam(QString orgId, QString teamId);
};

extern const platform::state::NotifierProvider<OrgTeamActions> orgTeamActionsProvider;

}  // namespace qv::leagues
