#pragma once

#include <QString>

#include "platform/async/task.h"
#include "platform/state/notifier.h"

namespace qv::teams {

// Deletes a team for everyone on it.
class DeleteTeamController : public platform::state::ActionController {
 public:
  // The deleteTeam callable; false at once while a delete is still running.
  platform::async::Task<bool> deleteTeam(QString teamId);
};

extern const platform::state::NotifierProvider<DeleteTeamController> deleteTeamProvider;

}  // namespace qv::teams
